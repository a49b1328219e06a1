#pragma once
// Why a registration over a family of controls came out false: the first
// refusal of the walk is kept, and the walk's end logs it once, naming the
// control and the rule that refused it.

#include <QString>

class QWidget;

namespace gripix {

class TRefusalLog {
public:
    // Refusals are noted from Start until Finish, which warns of the first.
    void Start();
    // Rule says why, as "it is registered already"; Control is null for a
    // control destroyed meanwhile.
    void Note(const QWidget* Control, const char* Rule);
    void Finish(const char* Operation);

private:
    bool Recording = false;
    QString First;
    int Count = 0;
};

} // namespace gripix
