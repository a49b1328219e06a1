#pragma once
// An opt-in diagnostic for end-to-end runs of the demonstration: with the
// environment variable GRIPIX_DEMO_REPORT naming a file, every change of the
// status text or of the controller's Enabled state appends one line to it,
//   enabled=<0|1> status=<the status text>
// Without the variable nothing is written.

#include <QString>

namespace gripix::demo {

class TStateReport {
public:
    // The file named by GRIPIX_DEMO_REPORT, if any.
    TStateReport();

    void Write(const QString& Status, bool Enabled);

private:
    QString FileName;
    QString LastLine;
};

} // namespace gripix::demo
