#include "shell/files/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace {

QString Run(const TFileDialogRequest& Request, QFileDialog::AcceptMode Mode)
{
    QFileDialog dialog(QApplication::activeWindow(), Request.Title, Request.Folder, Request.Filter);
    dialog.setAcceptMode(Mode);
    dialog.setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(Request.DefaultExtension);
    if (!Request.FileName.isEmpty())
        dialog.selectFile(Request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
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
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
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
