/*
 * Prepares the texts of the question about fixed mating numbers and keeps its answer in two flags.
 * The three Choose methods set both flags together, so that Reset and Cancel are never both true.
 * ShowModal hands this object to the user interface to be answered.
 */
#include "livestock/MateNumWarning.h"

#include "core/app/UserInterface.h"

QString TMateNumWarning::Replaced(const QString& Text) const
{
    QString result = Text;
    // Replaces the letters wherever they stand, so plurals follow: with the label cow, ewes
    // becomes cows.
    return result.replace(QStringLiteral("ewe"), FDamLabel, Qt::CaseSensitive);
}

QString TMateNumWarning::Question() const
{
    return Replaced(
        QStringLiteral("Do you want the number of ewes mated to reflect this change in initial number? "));
}

QStringList TMateNumWarning::HelpLines() const
{
    const QStringList lines = {
        QStringLiteral("One or more matings for this mob has a fixed mating number."),
        QStringLiteral("This means that the number of ewes mated will not change, even if you"),
        QStringLiteral("change the size of the mob."),
        QString(),
        QStringLiteral("(This probably happened when the file has was last extended forward,"),
        QStringLiteral("at which point Tavinell sets the numbers mated to match those of the "),
        QStringLiteral("previous year.)"),
        QString(),
        QStringLiteral("If you want to retain this fixed number, select \"No\"."),
        QString(),
        QStringLiteral("If you want allow mating numbers to change, select \"Yes\"."),
    };
    QStringList result;
    for (const QString& line : lines)
        result.append(Replaced(line));
    return result;
}

void TMateNumWarning::ChooseKeep()
{
    FReset = false;
    FCancel = false;
}

void TMateNumWarning::ChooseReset()
{
    FReset = true;
    FCancel = false;
}

void TMateNumWarning::ChooseCancel()
{
    FReset = false;
    FCancel = true;
}

void TMateNumWarning::ShowModal()
{
    // Drops the answer of an earlier asking, so that it cannot pass for this one.
    FReset = false;
    FCancel = true;
    UserInterface().AskMateNumWarning(*this);
}
