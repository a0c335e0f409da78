#pragma once

#include <QString>
#include <QStringList>

// The question put when a mob's opening number changes while some of its
// matings keep a fixed number of dams mated: should those numbers follow?
// It holds the dialog's texts, with "ewe" in them replaced by the dam word
// of the mob's species, and the answer. The user interface shows it
// (IUserInterface::AskMateNumWarning).
class TMateNumWarning
{
public:
    // "ewe" unless set: lower-case, as the texts use it.
    const QString& DamLabel() const { return FDamLabel; }
    void SetDamLabel(const QString& Value) { FDamLabel = Value; }

    static QString Caption() { return QStringLiteral("Edit Initial Number"); }
    // The question and the lines of the help shown below it, "ewe" replaced
    // (case counts) by the dam label.
    QString Question() const;
    QStringList HelpLines() const;
    static QString LearnMoreCaption() { return QStringLiteral("Learn more"); }
    static QString KeepCaption() { return QStringLiteral("No, keep mating numbers fixed"); }
    static QString ResetCaption() { return QStringLiteral("Yes, allow mating numbers to change"); }
    static QString CancelCaption() { return QStringLiteral("Cancel"); }

    // The answer: Reset lets the numbers change, Cancel keeps the old
    // opening number; neither keeps the fixed numbers.
    bool Reset() const { return FReset; }
    bool Cancel() const { return FCancel; }
    void ChooseKeep();
    void ChooseReset();
    void ChooseCancel();

    // Asks the user; a question closed without a choice is Cancel.
    void ShowModal();

private:
    QString Replaced(const QString& Text) const;

    QString FDamLabel = QStringLiteral("ewe");
    bool FReset = false;
    bool FCancel = true;
};
