#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLabel>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char *RoleProperty = "toldRole";
constexpr const char *ValueProperty = "toldValue";
constexpr const char *MinimumProperty = "toldMinimum";
constexpr const char *MaximumProperty = "toldMaximum";
constexpr const char *PrefixProperty = "toldPrefix";

// A widget whose role or value the program decides: panels that are alerts, the clock.
class ToldWidget : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ToldWidget(QWidget *w)
        : QAccessibleWidget(w, QAccessible::StaticText)
    {
    }

    // A panel can turn from a dialog into an alert and back.
    QAccessible::Role role() const override
    {
        const QVariant role = widget()->property(RoleProperty);
        return role.isValid() ? QAccessible::Role(role.toInt()) : QAccessibleWidget::role();
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface && widget()->property(ValueProperty).isValid())
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value && widget()->property(ValueProperty).isValid())
            return widget()->accessibleDescription();
        if (t == QAccessible::Name && widget()->property(PrefixProperty).isValid())
            if (auto *label = qobject_cast<QLabel *>(widget()))
                return widget()->property(PrefixProperty).toString() + label->text();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return widget()->property(ValueProperty); }
    void setCurrentValue(const QVariant &) override {}   // told, not set by the reader
    QVariant maximumValue() const override { return widget()->property(MaximumProperty); }
    QVariant minimumValue() const override { return widget()->property(MinimumProperty); }
    QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface *toldFactory(const QString &, QObject *object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (w->property(RoleProperty).isValid() || w->property(ValueProperty).isValid() || w->property(PrefixProperty).isValid())
        return new ToldWidget(w);
    return nullptr;
}

// Interfaces are made when first asked for; the factory must be there before that.
void ensureFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(toldFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void raise(QWidget *widget, QAccessible::Event type)
{
    QAccessibleEvent event(widget, type);
    QAccessible::updateAccessibility(&event);
}

// A control told through ToldWidget: an interface made before its properties were set (a
// label's text raises an event while it is built) is replaced.
void useToldInterface(QWidget *widget)
{
    ensureFactory();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    if (face && !dynamic_cast<ToldWidget *>(face))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

} // namespace

namespace ui {

// QWidget raises the name and description events itself.
void tellName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void tellDescription(QWidget *widget, const QString &description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void makeValueControl(QWidget *widget, int minimum, int maximum)
{
    widget->setProperty(MinimumProperty, minimum);
    widget->setProperty(MaximumProperty, maximum);
    widget->setProperty(ValueProperty, minimum);
    useToldInterface(widget);
}

void nameWithText(QLabel *label, const QString &prefix)
{
    label->setProperty(PrefixProperty, prefix);
    label->setAccessibleName(QString());   // so that QLabel tells each new text
    useToldInterface(label);
}

void tellValue(QWidget *widget, int value, const QString &words)
{
    const bool changed = widget->property(ValueProperty).toInt() != value;
    widget->setProperty(ValueProperty, value);
    tellDescription(widget, words);
    if (changed) {
        QAccessibleValueChangeEvent event(widget, value);
        QAccessible::updateAccessibility(&event);
    }
}

void setAlert(QWidget *panel, bool alert)
{
    const bool first = !panel->property(RoleProperty).isValid();
    panel->setProperty(RoleProperty, alert ? int(QAccessible::AlertMessage) : int(QAccessible::Dialog));
    if (first)
        useToldInterface(panel);
}

void raiseAlert(QWidget *widget)
{
    raise(widget, QAccessible::Alert);
}

void closeOnEscape(QWidget *window, std::function<bool()> allowed)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, [window, allowed] {
        if (!allowed || allowed())
            window->close();
    });
}

} // namespace ui
