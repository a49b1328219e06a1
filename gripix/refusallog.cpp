// The log of a walk's refusals: one warning per walk.
#include <gripix/refusallog_p.h>

#include <QWidget>

namespace gripix {

void TRefusalLog::Start()
{
    Recording = true;
    First.clear();
    Count = 0;
}

void TRefusalLog::Note(const QWidget* Control, const char* Rule)
{
    // Count rises with every refusal while recording, but First keeps only the first one's text:
    // of three refusals, the second and third return here and Count ends at 3.
    if (!Recording || Count++ > 0)
        return;
    const QString Name = !Control         ? QStringLiteral("a control")
        : Control->objectName().isEmpty() ? QString::fromLatin1(Control->metaObject()->className())
                                          : QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(Control->metaObject()->className()), Control->objectName());
    First = QStringLiteral("%1: %2").arg(Name, QString::fromLatin1(Rule));
}

void TRefusalLog::Finish(const char* Operation)
{
    Recording = false;
    if (Count == 0)
        return;
    // The total is added only when it says more than First: one refusal gives no suffix, three
    // give " (3 refused in all)".
    const QString More = Count > 1 ? QStringLiteral(" (%1 refused in all)").arg(Count) : QString();
    qWarning("gripix::TGripix::%s refused %s%s", Operation, qPrintable(First), qPrintable(More));
}

} // namespace gripix
