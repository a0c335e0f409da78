#include "controls/fields/UnreadTyping.h"

#include <QLineEdit>

bool HasTypingFocus(const QWidget& Field)
{
    const QWidget* window = Field.window();
    return Field.hasFocus() || (window && window->focusWidget() == &Field);
}

bool HoldsUnreadTyping(const QLineEdit& Edit)
{
    return Edit.isModified() && !Edit.isReadOnly() && HasTypingFocus(Edit);
}

void ForgetUnreadTyping(QWidget& Within)
{
    for (QLineEdit* edit : Within.findChildren<QLineEdit*>())
        edit->setModified(false);
}
