#include "lite/LiteWizardFields.h"

#include "core/app/NumberText.h"
#include "core/app/UserInterface.h"
#include "core/stream/Errors.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <limits>

bool LiteNumberKeyRefused(const QLineEdit& Edit, const QKeyEvent& Key)
{
    const QString text = Key.text();
    if (Key.key() == Qt::Key_Backspace || text.isEmpty() || !text.at(0).isPrint())
        return false;
    const QChar c = text.at(0);
    const QString point = QLocale().decimalPoint();
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool firstPoint = text == point && !Edit.text().contains(point);
    return text.size() != 1 || !(digit || firstPoint);
}

bool ReadLiteNumber(const QString& Text, float& Value, const TNumberLimits& Limits)
{
    if (Text.trimmed().isEmpty()) {
        Value = 0;
        return true;
    }
    try {
        Value = static_cast<float>(ReadTypedNumber(Text, Limits));
        return true;
    } catch (const EConvertError& error) {
        UserInterface().ShowMessage(error.Message());
        return false;
    }
}

void ShowLiteNumber(QLineEdit& Edit, float Value, const QString& Picture)
{
    if (Value == 0) {
        if (!Edit.text().isEmpty())
            Edit.clear();
        return;
    }
    const std::optional<double> typed = TextToFloat(Edit.text());
    if (!typed || std::fabs(*typed) > std::numeric_limits<float>::max() ||
        static_cast<float>(*typed) != Value)
        Edit.setText(FormatFloat(Picture, Value));
}
