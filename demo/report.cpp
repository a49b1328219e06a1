/*
 * Builds one line from the status and the flag and appends it, skipping a repeat of the last line
 * and opening the file anew for each write.
 */
#include "report.h"

#include <QFile>

namespace gripix::demo {

TStateReport::TStateReport()
    : FileName(qEnvironmentVariable("GRIPIX_DEMO_REPORT")) {}

void TStateReport::Write(const QString& Status, bool Enabled)
{
    const QString Line = QStringLiteral("enabled=%1 status=%2\n").arg(int(Enabled)).arg(Status);
    if (FileName.isEmpty() || Line == LastLine)
        return;
    LastLine = Line;
    QFile File(FileName);
    if (File.open(QIODevice::Append | QIODevice::Text))
        File.write(Line.toUtf8());
}

} // namespace gripix::demo
