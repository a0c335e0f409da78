// Writes the standard sample farm: make_standard_farm <file> [times], with
// that many copies of every enterprise (1 unless given).

#include "core/farm/Farm.h"
#include "core/stream/Errors.h"
#include "lite/standard/StandardSample.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    bool number = true;
    const int times = args.size() == 3 ? args.at(2).toInt(&number) : 1;
    if (args.size() < 2 || args.size() > 3 || !number || times < 1) {
        err << "usage: make_standard_farm <file> [times]\n";
        return 2;
    }
    try {
        MakeStandardSampleFarm(times)->SaveToFile(args.at(1));
    } catch (const EInOutError& e) {
        err << e.Message() << '\n';
        return 1;
    }
    return 0;
}
