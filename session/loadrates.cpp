#include "server/fetch.h"
#include "session/rates.h"

// Kept apart from the parsing so that the rate rules build and test without
// the transfer layer.
void LoadRates()
{
    const QString answer = FetchServerText(QStringLiteral("53rv3r/rates.dat"));
    ApplyRatesAnswer(IsValidServerAnswer(answer) ? answer : QString());
}
