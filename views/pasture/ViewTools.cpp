#include "views/pasture/ViewTools.h"

#include "controls/fields/EditPanel.h"

#include <QWidget>

void DetachControls(QWidget& View)
{
    for (QObject* child : View.findChildren<QObject*>())
        QObject::disconnect(child, nullptr, &View, nullptr);
    // The fields are no Q_OBJECT classes: found by their C++ class.
    for (QWidget* child : View.findChildren<QWidget*>())
        if (auto* field = dynamic_cast<TEditPanel*>(child))
            field->SetOnValidate({});
}
