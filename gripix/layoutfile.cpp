// Saved layouts: the bounds and visibility of the registered controls as
// JSON, keyed by each control's path below the Parent, so that a layout
// written in one run of an application restores in the next; version 2
// adds each control's parent.
#include <gripix/layoutfile_p.h>

#include <gripix/platform/controls.h>
#include <gripix/platform/controls_p.h>

#include <QFileDevice>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

namespace gripix {

using namespace platform;

namespace {

// Version 1 gives bounds and visibility; version 2 also each control's
// parent, by its path (empty for the Parent).
constexpr int FirstVersion = 1;
constexpr int ParentsVersion = 2;
const QString VersionKey = QStringLiteral("version");
const QString ControlsKey = QStringLiteral("controls");
const QString VisibleKey = QStringLiteral("visible");
const QString ParentKey = QStringLiteral("parent");
// Deeper than any form nests: a path that goes on is no path.
constexpr int MaxDepth = 1024;
// Far more than the layout of any real form takes (a control takes about
// 120 bytes); reading stops past it, so that an endless device ends too.
constexpr qint64 MaxLayoutSize = 32 << 20;

// The bound members of an entry and the range each may take.
struct TBoundField {
    QString Key;
    int Min;
};
// clang-format off
const TBoundField BoundFields[] = {
    {QStringLiteral("left"), -QWIDGETSIZE_MAX},
    {QStringLiteral("top"), -QWIDGETSIZE_MAX},
    {QStringLiteral("width"), 0},
    {QStringLiteral("height"), 0},
};
// clang-format on

// A control is keyed among its siblings by its objectName when that names it
// alone, else by its class and its index among the siblings of that class
// ("QLineEdit#2"). A name holding '/' or '#' could pass for a path or a class
// key, so it is keyed by class too. The index counts the registered siblings
// in the order they were registered, then the others in z order: a raise()
// or lower() between saving and restoring renames no key. The siblings are
// those of the tree controls started in: a control dropped into another
// container keeps its key.
struct TSiblingKeys {
    QHash<QString, QWidget*> ControlOf;
    QHash<const QWidget*, QString> SegmentOf;
};

TSiblingKeys KeysOfChildren(const QWidget* Container, const TLayoutHost& Host)
{
    struct TSibling {
        int Serial;
        QWidget* Control;
        QString Name;
    };
    std::vector<TSibling> Ordered;
    for (QWidget* Child : Host.HomeChildren(Container))
        Ordered.push_back({Host.RegistrationSerial(Child).value_or(std::numeric_limits<int>::max()), Child, Child->objectName()});
    std::stable_sort(Ordered.begin(), Ordered.end(), [](const TSibling& A, const TSibling& B) { return A.Serial < B.Serial; });
    const qsizetype Count = qsizetype(Ordered.size());
    QHash<QString, int> NameCount;
    NameCount.reserve(Count);
    for (const TSibling& Sibling : Ordered)
        ++NameCount[Sibling.Name];
    // Counted by the class name's text; most siblings are keyed by their
    // names, and only those that are not need it as a string.
    QHash<QByteArrayView, int> ClassCount;
    TSiblingKeys Keys;
    Keys.ControlOf.reserve(Count);
    Keys.SegmentOf.reserve(Count);
    for (const TSibling& Sibling : Ordered) {
        const QString& Name = Sibling.Name;
        const char* const ClassName = Sibling.Control->metaObject()->className();
        const int ClassIndex = ClassCount[ClassName]++;
        const bool ByName = !Name.isEmpty() && !Name.contains(u'/') && !Name.contains(u'#') && NameCount.value(Name) == 1;
        const QString Segment = ByName ? Name : QString::fromLatin1(ClassName) + u'#' + QString::number(ClassIndex);
        Keys.ControlOf.insert(Segment, Sibling.Control);
        Keys.SegmentOf.insert(Sibling.Control, Segment);
    }
    return Keys;
}

// Paths of controls below one Parent, each container's keys worked out once.
class TControlPaths {
public:
    explicit TControlPaths(const TLayoutHost& Host)
        : Host(Host)
        , Parent(Host.EditedParent()) {}

    // Empty for a control that does not lie below the Parent (and for the Parent).
    QString PathOf(const QWidget* Control)
    {
        QStringList Segments;
        const QWidget* C = Control;
        while (C && C != Parent) {
            const QWidget* Container = Host.HomeParent(C);
            if (!Container || Segments.size() == MaxDepth)
                return {};
            Segments.prepend(KeysOf(Container).SegmentOf.value(C));
            C = Container;
        }
        return C ? Segments.join(u'/') : QString();
    }

    // The Parent for an empty path; In, when given, is the container where
    // the control was found.
    QWidget* Find(const QString& Path, QWidget** In = nullptr)
    {
        if (Path.isEmpty())
            return Host.EditedParent();
        QWidget* Container = Host.EditedParent();
        QWidget* Found = nullptr;
        for (const QString& Segment : Path.split(u'/')) {
            if (In)
                *In = Container;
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
            It = Keys.insert(Container, KeysOfChildren(Container, Host));
        return *It;
    }

    const TLayoutHost& Host;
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

// A member's name from its bytes between the quotes.
QString MemberName(QByteArrayView Raw, bool Escaped)
{
    return Escaped ? QJsonDocument::fromJson("[\"" + Raw.toByteArray() + "\"]").array().first().toString() : QString::fromUtf8(Raw);
}

// Whether Names held Name already; they hold it now.
template <typename T>
bool HadAlready(QSet<T>& Names, const T& Name)
{
    const qsizetype Before = Names.size();
    Names.insert(Name);
    return Names.size() == Before;
}

// Qt's parser keeps the last of two members of one name in an object, so
// valid JSON is walked once more for the first name that stands twice, and
// where its second stands.
std::optional<std::pair<QString, qsizetype>> FirstDuplicateKey(const QByteArray& Json)
{
    // The names of a level's members so far: as their bytes while none was
    // written with an escape (valid JSON is valid UTF-8, so equal bytes are
    // equal names, and none is decoded), else decoded.
    struct TLevel {
        bool Object;
        bool KeyNext;
        QSet<QByteArrayView> Plain;
        QSet<QString> Decoded;
        bool Decoding = false;

        // Whether the level has the member already; it has it now.
        bool Repeats(QByteArrayView Raw, bool Escaped)
        {
            if (!Decoding && !Escaped)
                return HadAlready(Plain, Raw);
            if (!Decoding) {
                for (const QByteArrayView Name : std::as_const(Plain))
                    Decoded.insert(QString::fromUtf8(Name));
                Plain.clear();
                Decoding = true;
            }
            return HadAlready(Decoded, MemberName(Raw, Escaped));
        }
    };
    std::vector<TLevel> Levels;
    for (qsizetype I = 0; I < Json.size(); ++I) {
        switch (Json[I]) {
        case '{':
        case '[':
            Levels.push_back({Json[I] == '{', Json[I] == '{', {}, {}});
            break;
        case '}':
        case ']':
            if (!Levels.empty())
                Levels.pop_back();
            break;
        case ',':
            if (!Levels.empty())
                Levels.back().KeyNext = Levels.back().Object;
            break;
        case '"': {
            const qsizetype Start = I;
            bool Escaped = false;
            for (++I; I < Json.size() && Json[I] != '"'; ++I)
                if (Json[I] == '\\') {
                    Escaped = true;
                    ++I;
                }
            if (Levels.empty() || !std::exchange(Levels.back().KeyNext, false))
                break;
            const QByteArrayView Raw = QByteArrayView(Json).sliced(Start + 1, I - Start - 1);
            if (Levels.back().Repeats(Raw, Escaped))
                return std::pair(MemberName(Raw, Escaped), Start);
            break;
        }
        default:
            break;
        }
    }
    return std::nullopt;
}

struct TLayoutEntry {
    QString Path;
    // Guarded: ending a gesture before the layout is applied raises events.
    QPointer<QWidget> Control;
    TRect Bounds;
    bool Visible;
    QString ParentPath;
    // Whether it goes into another parent first, and into which container.
    bool Moves = false;
    QPointer<QWidget> Into;
};

// The whole layout read and checked before anything is applied: the entries,
// or the first fault; Notes names what was skipped.
class TLayoutReader {
    Q_DECLARE_TR_FUNCTIONS(gripix::TLayoutFile)

public:
    explicit TLayoutReader(const TLayoutHost& Host)
        : Paths(Host)
        , Host(Host) {}

    std::optional<std::vector<TLayoutEntry>> Read(const QByteArray& Data)
    {
        QJsonParseError ParseError;
        const QJsonDocument Document = QJsonDocument::fromJson(Data, &ParseError);
        if (ParseError.error != QJsonParseError::NoError)
            return Fail(tr("The layout is not valid JSON: %1 at offset %2").arg(ParseError.errorString()).arg(ParseError.offset));
        if (const auto Duplicate = FirstDuplicateKey(Data))
            return Fail(tr("The layout has the member %1 twice, the second at offset %2").arg(Quoted(Duplicate->first)).arg(Duplicate->second));
        if (!Document.isObject())
            return Fail(tr("The layout is not a JSON object"));
        const QJsonObject Root = Document.object();
        for (auto It = Root.begin(); It != Root.end(); ++It)
            if (It.key() != VersionKey && It.key() != ControlsKey)
                Notes << tr("Unknown member %1 skipped").arg(Quoted(It.key()));
        if (!Root.contains(VersionKey))
            return Fail(tr("The layout has no \"version\""));
        const QJsonValue Version = Root.value(VersionKey);
        if (!Version.isDouble() || (Version.toDouble() != FirstVersion && Version.toDouble() != ParentsVersion))
            return Fail(tr("Unsupported layout \"version\" %1 (expected %2 or %3)").arg(JsonText(Version)).arg(FirstVersion).arg(ParentsVersion));
        if (!Root.value(ControlsKey).isObject())
            return Fail(tr("The layout has no \"controls\" object"));
        const bool WithParents = Version.toDouble() == ParentsVersion;
        const QJsonObject Members = Root.value(ControlsKey).toObject();
        std::vector<TLayoutEntry> Entries;
        for (auto It = Members.begin(); It != Members.end(); ++It) {
            std::optional<TLayoutEntry> Entry = ReadEntry(It.key(), It.value(), WithParents);
            if (!Entry)
                return std::nullopt;
            Entries.push_back(*Entry);
        }
        if (!NoControlInsideItself(Entries))
            return std::nullopt;
        return Entries;
    }

    QString Error;
    QStringList Notes;

private:
    std::optional<TLayoutEntry> ReadEntry(const QString& Path, const QJsonValue& Value, bool WithParents)
    {
        // Worked out for a fault only: most entries have none.
        const auto Where = [&] { return tr("Control %1: ").arg(Quoted(Path)); };
        // A layout without parents keeps each control in the container its path names.
        QWidget* Into = nullptr;
        QWidget* Control = Paths.Find(Path, &Into);
        if (!Control)
            return Fail(Where() + tr("no such control below the Parent"));
        if (!Host.IsRegistered(Control))
            return Fail(Where() + tr("the control is not registered"));
        if (!Value.isObject())
            return Fail(Where() + tr("the entry is not an object"));
        const QJsonObject Object = Value.toObject();
        int Bounds[std::size(BoundFields)];
        for (std::size_t I = 0; I < std::size(BoundFields); ++I) {
            const TBoundField& Field = BoundFields[I];
            const QJsonValue Number = Object.value(Field.Key);
            if (Number.isUndefined())
                return Fail(Where() + tr("%1 is missing").arg(Quoted(Field.Key)));
            const double D = Number.toDouble();
            if (!Number.isDouble() || std::trunc(D) != D)
                return Fail(Where() + tr("%1 must be an integer, not %2").arg(Quoted(Field.Key), JsonText(Number)));
            if (D < Field.Min || D > QWIDGETSIZE_MAX)
                return Fail(Where() + tr("%1 %2 is out of range (%3 to %4)").arg(Quoted(Field.Key), JsonText(Number)).arg(Field.Min).arg(QWIDGETSIZE_MAX));
            Bounds[I] = int(D);
        }
        const QJsonValue Visible = Object.value(VisibleKey);
        if (Visible.isUndefined())
            return Fail(Where() + tr("%1 is missing").arg(Quoted(VisibleKey)));
        if (!Visible.isBool())
            return Fail(Where() + tr("%1 must be true or false, not %2").arg(Quoted(VisibleKey), JsonText(Visible)));
        QString ParentPath;
        if (WithParents) {
            const QJsonValue Parent = Object.value(ParentKey);
            if (Parent.isUndefined())
                return Fail(Where() + tr("%1 is missing").arg(Quoted(ParentKey)));
            if (!Parent.isString())
                return Fail(Where() + tr("%1 must be a path, not %2").arg(Quoted(ParentKey), JsonText(Parent)));
            ParentPath = Parent.toString();
            Into = Paths.Find(ParentPath);
        }
        // Looking up the parent control costs more than most of the entry.
        const bool Moves = (!Into || ChildHolder(Into) != Control->parentWidget()) && Into != ParentControl(Control);
        if (Moves && !WithParents)
            ParentPath = Path.section(u'/', 0, -2);
        // Back where it started, or into a container a drop may go into.
        if (Moves && (!Into || !ChildHolder(Into) || (Into != Host.HomeParent(Control) && ((Into != Host.EditedParent() && !Host.IsRegistered(Into)) || !TakesDroppedControls(Into)))))
            return Fail(Where() + tr("the parent %1 names no registered container").arg(Quoted(ParentPath)));
        if (Moves && !MayLeaveContainer(Control))
            return Fail(Where() + tr("the control cannot leave its container"));
        // An object's names are distinct: one with no more members than an
        // entry needs has no other.
        if (Object.size() > qsizetype(std::size(BoundFields)) + 1 + int(WithParents))
            for (auto It = Object.begin(); It != Object.end(); ++It)
                if (It.key() != VisibleKey && (!WithParents || It.key() != ParentKey)
                    && std::none_of(std::begin(BoundFields), std::end(BoundFields), [&](const TBoundField& F) { return F.Key == It.key(); }))
                    Notes << tr("Control %1: unknown member %2 skipped").arg(Quoted(Path), Quoted(It.key()));
        return TLayoutEntry {Path, Control, TRect::FromBounds(Bounds[0], Bounds[1], Bounds[2], Bounds[3]), Visible.toBool(), ParentPath, Moves, Into};
    }

    // The parents of the layout taken together put no control inside itself.
    bool NoControlInsideItself(const std::vector<TLayoutEntry>& Entries)
    {
        std::vector<TReparent> Moves;
        std::vector<const TLayoutEntry*> Moving;
        for (const TLayoutEntry& Entry : Entries)
            if (Entry.Moves) {
                Moves.push_back({Entry.Control, ChildHolder(Entry.Into)});
                Moving.push_back(&Entry);
            }
        const std::vector<int> Depths = FinalDepths(Moves);
        for (std::size_t I = 0; I < Moves.size(); ++I)
            if (Depths[I] < 0) {
                Fail(tr("Control %1: the parent %2 lies inside the control").arg(Quoted(Moving[I]->Path), Quoted(Moving[I]->ParentPath)));
                return false;
            }
        return true;
    }

    std::nullopt_t Fail(const QString& Text)
    {
        Error = Text;
        return std::nullopt;
    }

    TControlPaths Paths;
    const TLayoutHost& Host;
};

void SetError(QString* Error, const QString& Text)
{
    if (Error)
        *Error = Text;
}

QString DeviceName(const QIODevice* Device)
{
    const auto* File = qobject_cast<const QFileDevice*>(Device);
    return File ? File->fileName() : TLayoutFile::tr("the device");
}

} // namespace

QByteArray TLayoutFile::Save() const
{
    TControlPaths Paths(Host);
    const bool WithParents = Host.SavesParents();
    QJsonObject Entries;
    for (const QWidget* C : Host.RegisteredControls()) {
        const QString Path = Paths.PathOf(C);
        if (Path.isEmpty())
            continue;
        // Only what a restore takes: a size below 0, which Qt keeps when a
        // layout's margins squeeze a control, is saved as 0.
        const TRect B = BoundsInParent(C);
        const int Bounds[] = {B.Left, B.Top, B.Width(), B.Height()};
        QJsonObject Entry {{VisibleKey, Visible(C)}};
        for (std::size_t I = 0; I < std::size(BoundFields); ++I)
            Entry.insert(BoundFields[I].Key, std::clamp(Bounds[I], BoundFields[I].Min, QWIDGETSIZE_MAX));
        if (WithParents)
            Entry.insert(ParentKey, Paths.PathOf(ParentControl(C)));
        Entries.insert(Path, Entry);
    }
    const QJsonObject Root {{VersionKey, WithParents ? ParentsVersion : FirstVersion}, {ControlsKey, Entries}};
    return QJsonDocument(Root).toJson(QJsonDocument::Indented);
}

bool TLayoutFile::Save(QIODevice* Device, QString* Error) const
{
    const auto Failed = [&](const QString& Reason) {
        SetError(Error, TLayoutFile::tr("Cannot save the layout to %1: %2").arg(DeviceName(Device), Reason));
        return false;
    };
    if (!Device || !Device->isWritable())
        return Failed(TLayoutFile::tr("the device is not open for writing"));
    const QByteArray Data = Save();
    if (Device->write(Data) != Data.size())
        return Failed(Device->errorString());
    // A file device keeps what it was given in its buffer: only the flush
    // tells whether it reached the file. Qt keeps no reason for a failed
    // flush: the system's is taken.
    auto* File = qobject_cast<QFileDevice*>(Device);
    if (File && !File->flush())
        return Failed(qt_error_string(errno));
    SetError(Error, {});
    return true;
}

bool TLayoutFile::Save(const QString& FileName, QString* Error) const
{
    QSaveFile File(FileName);
    const auto Failed = [&](const QString& Reason) {
        SetError(Error, TLayoutFile::tr("Cannot save the layout to %1: %2").arg(FileName, Reason));
        return false;
    };
    if (!File.open(QIODevice::WriteOnly))
        return Failed(File.errorString());
    // commit() closes the file without telling whether that flush failed, so
    // the buffer is flushed first; an uncommitted file leaves the old one as
    // it was.
    if (!Save(&File, Error))
        return false;
    if (!File.commit())
        return Failed(File.errorString());
    SetError(Error, {});
    return true;
}

bool TLayoutFile::Restore(QIODevice* Device, QString* Error)
{
    if (!Device || !Device->isReadable()) {
        SetError(Error, TLayoutFile::tr("Cannot read the layout: the device is not open for reading"));
        return false;
    }
    const auto Failed = [&](const QString& Reason) {
        SetError(Error, TLayoutFile::tr("Cannot read the layout from %1: %2").arg(DeviceName(Device), Reason));
        return false;
    };
    // A read that fails is a failure also once the whole layout has come:
    // readAll() would end there as at the end of the data.
    QByteArray Data;
    QByteArray Chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 Read = Device->read(Chunk.data(), Chunk.size());
        if (Read < 0)
            return Failed(TLayoutFile::tr("reading failed after %1 bytes: %2").arg(Data.size()).arg(Device->errorString()));
        if (Read == 0)
            break;
        Data.append(Chunk.constData(), Read);
        if (Data.size() > MaxLayoutSize)
            return Failed(TLayoutFile::tr("the layout is larger than %1 bytes").arg(MaxLayoutSize));
    }
    return Restore(Data, Error);
}

bool TLayoutFile::Restore(const QByteArray& Data, QString* Error)
{
    TLayoutReader Reader(Host);
    const std::optional<std::vector<TLayoutEntry>> Entries = Reader.Read(Data);
    if (!Entries) {
        SetError(Error, Reader.Error);
        return false;
    }
    if (!Host.AbortGesture())
        return false;
    // Into their parents first, then the bounds in them. A control whose
    // new parent went while the gesture ended, or that could not go into
    // it, keeps its place.
    std::vector<std::pair<const TLayoutEntry*, TBoundsChange>> Applied;
    Applied.reserve(Entries->size());
    std::vector<TReparent> Moves;
    std::vector<std::size_t> MovedAt;
    for (const TLayoutEntry& Entry : *Entries) {
        QWidget* C = Entry.Control;
        QWidget* Holder = Entry.Moves && Entry.Into ? ChildHolder(Entry.Into) : nullptr;
        if (!C || (Entry.Moves && !Holder))
            continue;
        if (Holder) {
            Moves.push_back({C, Holder});
            MovedAt.push_back(Applied.size());
        }
        Applied.push_back({&Entry, {C, BoundsInParent(C), {}, Visible(C), {}}});
    }
    const std::vector<std::optional<TParentChange>> Made = Host.Reparent(Moves);
    for (std::size_t I = 0; I < Moves.size(); ++I)
        Applied[MovedAt[I]].second.Parents = Made[I];
    TGestureRecord Record;
    Record.reserve(Applied.size());
    for (auto& [Entry, Change] : Applied) {
        QWidget* C = Change.Control;
        if (Entry->Moves && !Change.Parents)
            continue;
        SetBoundsInParent(C, Host.RestoredBounds(C, Entry->Bounds));
        // Which page of a tab widget shows is the tab widget's choice, not part of a layout.
        if (!IsTabSheet(C) && Entry->Visible != Change.OldVisible)
            SetVisible(C, Entry->Visible);
        Change.NewBounds = BoundsInParent(C);
        Change.NewVisible = Visible(C);
        Record.push_back(std::move(Change));
    }
    SetError(Error, Reader.Notes.join(QStringLiteral("; ")));
    // A control the layout hides cannot stay selected.
    QList<QPointer<QWidget>> Hidden;
    for (const TBoundsChange& Change : Record)
        if (Change.Control && !Change.NewVisible && Change.OldVisible)
            Hidden.append(Change.Control);
    if (!Host.Deselect(Hidden))
        return true;
    Host.FinishRestore(Record);
    return true;
}

} // namespace gripix
