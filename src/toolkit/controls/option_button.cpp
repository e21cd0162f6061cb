#include "toolkit/controls/option_button.h"

#include <QButtonGroup>

#include "toolkit/forms/callback.h"
#include "toolkit/forms/mnemonic_click.h"

namespace tk {
namespace {

// The group of the option buttons placed directly in this container. (Qt's own auto-exclusive
// grouping also reaches into child containers, joining a frame's buttons to its form's.)
QButtonGroup* GroupOf(QWidget* container)
{
    static const QString name = QStringLiteral("tk_option_group");
    if (auto* group = container->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly))
        return group;
    auto* group = new QButtonGroup(container);
    group->setObjectName(name);
    group->setExclusive(true);
    return group;
}

}  // namespace

OptionButton::OptionButton(const Container& parent, const QString& caption)
    : QRadioButton(caption, parent.widget), Control(this)
{
    resize(81, 17);
    if (parent.widget)
        GroupOf(parent.widget)->addButton(this);
    connect(this, &QAbstractButton::toggled, this, [this](bool selected) {
        if (selected)
            Raise(onClick);
    });
    Place(parent);
}

bool OptionButton::Value() const
{
    return isChecked();
}

void OptionButton::SetValue(bool selected)
{
    if (selected || !isChecked()) {
        setChecked(selected);
        return;
    }
    // Qt keeps one button of a group selected; code may leave the whole group unselected.
    QButtonGroup* buttons = group();
    if (buttons)
        buttons->setExclusive(false);
    setChecked(false);
    if (buttons)
        buttons->setExclusive(true);
}

bool OptionButton::event(QEvent* event)
{
    return ClickOnMnemonic(*this, event) || QRadioButton::event(event);
}

}  // namespace tk
