// Saved layouts: the bounds and visibility of the registered controls as
// JSON, keyed by each control's path below the Parent, so that a layout
// written in one run of an application restores in the next.
#include <gripix/gripix.h>

#include <gripix/gesture_p.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/guard_p.h>

#include <QFileDevice>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <optional>

namespace gripix {

using namespace platform;

namespace {

constexpr int LayoutVersion = 1;
const QString VersionKey = QStringLiteral("version");
const QString ControlsKey = QStringLiteral("controls");
const QString VisibleKey = QStringLiteral("visible");

// The bound members of an entry and the range each may take.
struct TBoundField {
    QString Key;
    int Min;
};
const TBoundField BoundFields[] = {
    {QStringLiteral("left"), -QWIDGETSIZE_MAX},
    {QStringLiteral("top"), -QWIDGETSIZE_MAX},
    {QStringLiteral("width"), 0},
    {QStringLiteral("height"), 0},
};

// A control is keyed among its siblings by its objectName when that names it
// alone, else by its class and its index among the siblings of that class
// ("QLineEdit#2"). A name holding '/' or '#' could pass for a path or a class
// key, so it is keyed by class too.
struct TSiblingKeys {
    QHash<QString, QWidget*> ControlOf;
    QHash<const QWidget*, QString> SegmentOf;
};

TSiblingKeys KeysOfChildren(const QWidget* Container)
{
    const QList<QWidget*> Children = Controls(Container);
    QHash<QString, int> NameCount;
    for (const QWidget* Child : Children)
        ++NameCount[Child->objectName()];
    QHash<QString, int> ClassCount;
    TSiblingKeys Keys;
    for (QWidget* Child : Children) {
        const QString Name = Child->objectName();
        const QString ClassName = QString::fromLatin1(Child->metaObject()->className());
        const int ClassIndex = ClassCount[ClassName]++;
        const bool ByName = !Name.isEmpty() && !Name.contains(u'/') && !Name.contains(u'#') && NameCount.value(Name) == 1;
        const QString Segment = ByName ? Name : ClassName + u'#' + QString::number(ClassIndex);
        Keys.ControlOf.insert(Segment, Child);
        Keys.SegmentOf.insert(Child, Segment);
    }
    return Keys;
}

// Paths of controls below one Parent, each container's keys worked out once.
class TControlPaths {
public:
    explicit TControlPaths(const QWidget* Parent) : Parent(Parent) {}

    // Empty for a control that does not lie below the Parent.
    QString PathOf(const QWidget* Control)
    {
        QStringList Segments;
        const QWidget* C = Control;
        while (C && C != Parent) {
            const QWidget* Container = ParentControl(C);
            if (!Container)
                return {};
            Segments.prepend(KeysOf(Container).SegmentOf.value(C));
            C = Container;
        }
        return C ? Segments.join(u'/') : QString();
    }

    QWidget* Find(const QString& Path)
    {
        const QWidget* Container = Parent;
        QWidget* Found = nullptr;
        for (const QString& Segment : Path.split(u'/')) {
            Found = KeysOf(Container).ControlOf.value(Segment);
            if (!Found)
                return nullptr;
            Container = Found;
        }
        return Found;
    }

private:
    const TSiblingKeys& KeysOf(const QWidget* Container)
    {
        auto It = Keys.find(Container);
        if (It == Keys.end())
            It = Keys.insert(Container, KeysOfChildren(Container));
        return *It;
    }

    const QWidget* Parent;
    QHash<const QWidget*, TSiblingKeys> Keys;
};

// A JSON value as it stands in the file, for the error texts.
QString JsonText(const QJsonValue& Value)
{
    const QByteArray Array = QJsonDocument(QJsonArray {Value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(Array.mid(1, Array.size() - 2));
}

QString Quoted(const QString& Text)
{
    return u'"' + Text + u'"';
}

struct TLayoutEntry {
    // Guarded: ending a gesture before the layout is applied raises events.
    QPointer<QWidget> Control;
    TRect Bounds;
    bool Visible;
};

// The whole layout read and checked before anything is applied: the entries,
// or the first fault; Notes names what was skipped.
class TLayoutReader {
public:
    TLayoutReader(const QWidget* Parent, const TGripix& Controller) : Paths(Parent), Controller(Controller) {}

    std::optional<std::vector<TLayoutEntry>> Read(const QByteArray& Data)
    {
        QJsonParseError ParseError;
        const QJsonDocument Document = QJsonDocument::fromJson(Data, &ParseError);
        if (ParseError.error != QJsonParseError::NoError)
            return Fail(QStringLiteral("The layout is not valid JSON: %1 at offset %2").arg(ParseError.errorString()).arg(ParseError.offset));
        if (!Document.isObject())
            return Fail(QStringLiteral("The layout is not a JSON object"));
        const QJsonObject Root = Document.object();
        for (auto It = Root.begin(); It != Root.end(); ++It)
            if (It.key() != VersionKey && It.key() != ControlsKey)
                Notes << QStringLiteral("Unknown member %1 skipped").arg(Quoted(It.key()));
        if (!Root.contains(VersionKey))
            return Fail(QStringLiteral("The layout has no \"version\""));
        const QJsonValue Version = Root.value(VersionKey);
        if (!Version.isDouble() || Version.toDouble() != LayoutVersion)
            return Fail(QStringLiteral("Unsupported layout \"version\" %1 (expected %2)").arg(JsonText(Version)).arg(LayoutVersion));
        if (!Root.value(ControlsKey).isObject())
            return Fail(QStringLiteral("The layout has no \"controls\" object"));
        const QJsonObject Members = Root.value(ControlsKey).toObject();
        std::vector<TLayoutEntry> Entries;
        for (auto It = Members.begin(); It != Members.end(); ++It) {
            std::optional<TLayoutEntry> Entry = ReadEntry(It.key(), It.value());
            if (!Entry)
                return std::nullopt;
            Entries.push_back(*Entry);
        }
        return Entries;
    }

    QString Error;
    QStringList Notes;

private:
    std::optional<TLayoutEntry> ReadEntry(const QString& Path, const QJsonValue& Value)
    {
        const QString Where = QStringLiteral("Control %1: ").arg(Quoted(Path));
        QWidget* Control = Paths.Find(Path);
        if (!Control)
            return Fail(Where + QStringLiteral("no such control below the Parent"));
        if (Controller.RegisteredIndex(Control) < 0)
            return Fail(Where + QStringLiteral("the control is not registered"));
        if (!Value.isObject())
            return Fail(Where + QStringLiteral("the entry is not an object"));
        const QJsonObject Object = Value.toObject();
        int Bounds[std::size(BoundFields)];
        for (std::size_t I = 0; I < std::size(BoundFields); ++I) {
            const TBoundField& Field = BoundFields[I];
            const QJsonValue Number = Object.value(Field.Key);
            if (Number.isUndefined())
                return Fail(Where + QStringLiteral("%1 is missing").arg(Quoted(Field.Key)));
            const double D = Number.toDouble();
            if (!Number.isDouble() || std::trunc(D) != D)
                return Fail(Where + QStringLiteral("%1 must be an integer, not %2").arg(Quoted(Field.Key), JsonText(Number)));
            if (D < Field.Min || D > QWIDGETSIZE_MAX)
                return Fail(Where + QStringLiteral("%1 %2 is out of range (%3 to %4)").arg(Quoted(Field.Key), JsonText(Number)).arg(Field.Min).arg(QWIDGETSIZE_MAX));
            Bounds[I] = int(D);
        }
        const QJsonValue Visible = Object.value(VisibleKey);
        if (Visible.isUndefined())
            return Fail(Where + QStringLiteral("%1 is missing").arg(Quoted(VisibleKey)));
        if (!Visible.isBool())
            return Fail(Where + QStringLiteral("%1 must be true or false, not %2").arg(Quoted(VisibleKey), JsonText(Visible)));
        for (auto It = Object.begin(); It != Object.end(); ++It)
            if (It.key() != VisibleKey && std::none_of(std::begin(BoundFields), std::end(BoundFields), [&](const TBoundField& F) { return F.Key == It.key(); }))
                Notes << QStringLiteral("Control %1: unknown member %2 skipped").arg(Quoted(Path), Quoted(It.key()));
        return TLayoutEntry {Control, TRect::FromBounds(Bounds[0], Bounds[1], Bounds[2], Bounds[3]), Visible.toBool()};
    }

    std::nullopt_t Fail(const QString& Text)
    {
        Error = Text;
        return std::nullopt;
    }

    TControlPaths Paths;
    const TGripix& Controller;
};

void SetError(QString* Error, const QString& Text)
{
    if (Error)
        *Error = Text;
}

} // namespace

QByteArray TGripix::SaveLayout() const
{
    TControlPaths Paths(FParent);
    QJsonObject Entries;
    for (const auto& Registered : RegList) {
        const QWidget* C = Registered->Control;
        const QString Path = Paths.PathOf(C);
        if (Path.isEmpty())
            continue;
        const TRect B = BoundsRect(C);
        Entries.insert(Path, QJsonObject {
                                 {BoundFields[0].Key, B.Left},
                                 {BoundFields[1].Key, B.Top},
                                 {BoundFields[2].Key, B.Width()},
                                 {BoundFields[3].Key, B.Height()},
                                 {VisibleKey, Visible(C)},
                             });
    }
    const QJsonObject Root {{VersionKey, LayoutVersion}, {ControlsKey, Entries}};
    return QJsonDocument(Root).toJson(QJsonDocument::Indented);
}

bool TGripix::SaveLayout(QIODevice* Device) const
{
    if (!Device || !Device->isWritable())
        return false;
    const QByteArray Data = SaveLayout();
    if (Device->write(Data) != Data.size())
        return false;
    // A file device keeps what it was given in its buffer: only the flush
    // tells whether it reached the file.
    auto* File = qobject_cast<QFileDevice*>(Device);
    return !File || File->flush();
}

bool TGripix::SaveLayout(const QString& FileName, QString* Error) const
{
    QSaveFile File(FileName);
    const auto Failed = [&](const QString& Reason) {
        SetError(Error, QStringLiteral("Cannot save the layout to %1: %2").arg(FileName, Reason));
        return false;
    };
    if (!File.open(QIODevice::WriteOnly))
        return Failed(File.errorString());
    // commit() closes the file without telling whether that flush failed, so
    // the buffer is flushed first; an uncommitted file leaves the old one as
    // it was. Qt keeps no reason for a failed flush: the system's is taken.
    if (!SaveLayout(&File))
        return Failed(qt_error_string(errno));
    if (!File.commit())
        return Failed(File.errorString());
    SetError(Error, {});
    return true;
}

bool TGripix::RestoreLayout(QIODevice* Device, QString* Error)
{
    if (!Device || !Device->isReadable()) {
        SetError(Error, QStringLiteral("Cannot read the layout: the device is not open for reading"));
        return false;
    }
    const QByteArray Data = Device->readAll();
    if (const auto* File = qobject_cast<QFileDevice*>(Device); File && File->error() != QFileDevice::NoError) {
        SetError(Error, QStringLiteral("Cannot read the layout from %1: %2").arg(File->fileName(), File->errorString()));
        return false;
    }
    return RestoreLayout(Data, Error);
}

bool TGripix::RestoreLayout(const QByteArray& Data, QString* Error)
{
    TLayoutReader Reader(FParent, *this);
    const std::optional<std::vector<TLayoutEntry>> Entries = Reader.Read(Data);
    if (!Entries) {
        SetError(Error, Reader.Error);
        return false;
    }
    if (!EndGesture(geAbort))
        return false;
    std::vector<TBoundsChange> Record;
    Record.reserve(Entries->size());
    for (const TLayoutEntry& Entry : *Entries) {
        QWidget* C = Entry.Control;
        if (!C)
            continue;
        TBoundsChange Change {C, BoundsRect(C), {}, Visible(C), {}};
        SetBounds(C, Entry.Bounds.Left, Entry.Bounds.Top, Entry.Bounds.Width(), Entry.Bounds.Height());
        // Which page of a tab widget shows is the tab widget's choice, not part of a layout.
        if (!IsTabSheet(C) && Entry.Visible != Change.OldVisible)
            SetVisible(C, Entry.Visible);
        Change.NewBounds = BoundsRect(C);
        Change.NewVisible = Visible(C);
        Record.push_back(Change);
    }
    SetError(Error, Reader.Notes.join(QStringLiteral("; ")));
    // A control the layout hides cannot stay selected.
    for (const TBoundsChange& Change : Record)
        if (Change.Control && !Change.NewVisible && Change.OldVisible && !Outlives(this, [&] { DeleteTarget(Change.Control); }))
            return true;
    Update();
    FinishGesture(gkRestoreLayout, Record);
    return true;
}

} // namespace gripix
