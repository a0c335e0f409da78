/*
 * Shows the platform's open and save dialogs behind the IFileDialogs interface, both through one
 * modal routine that differs by accept mode, and turns "|"-separated filters into the form those
 * dialogs read.
 */
#include "shell/files/FileDialogs.h"

#include "shell/main/DialogOwner.h"

#include <QFileDialog>
#include <QPointer>
#include <QStringList>

namespace {

QString Run(const TFileDialogRequest& Request, QFileDialog::AcceptMode Mode)
{
    // Made on the heap and watched, as a message box is: should its owner be
    // freed while it waits, it goes with it, chosen nothing.
    QPointer<QFileDialog> dialog =
        new QFileDialog(DialogOwner(), Request.Title, Request.Folder, Request.Filter);
    dialog->setAcceptMode(Mode);
    dialog->setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setDefaultSuffix(Request.DefaultExtension);
    if (!Request.FileName.isEmpty())
        dialog->selectFile(Request.FileName);
    const int result = dialog->exec();
    // Has to come before the dialog is used again, as the pointer is null once the owner has
    // deleted it during exec().
    if (!dialog)
        return QString();
    const QStringList files = dialog->selectedFiles();
    delete dialog;
    if (result != QDialog::Accepted || files.isEmpty())
        return QString();
    return files.constFirst();
}

} // namespace

QString TPlatformFileDialogs::OpenFile(const TFileDialogRequest& Request)
{
    return Run(Request, QFileDialog::AcceptOpen);
}

QString TPlatformFileDialogs::SaveFile(const TFileDialogRequest& Request)
{
    return Run(Request, QFileDialog::AcceptSave);
}

QString QtFileFilter(const QString& Filter)
{
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    // Walks description and pattern pairs. A last part without a partner is dropped, so a text
    // with no "|" gives an empty filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        // Cutting at the bracket avoids listing the patterns twice: "Ruvelo files
        // (*.rvx;*.rvd)|*.rvx;*.rvd" becomes "Ruvelo files (*.rvx *.rvd)".
        if (const qsizetype bracket = description.indexOf(QLatin1Char('(')); bracket >= 0)
            description.truncate(bracket);
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        filters << description.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}
