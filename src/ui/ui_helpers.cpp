#include "ui_helpers.h"

#include "contrast.h"
#include "fonts.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QChildEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

namespace ui {

void centreWindow(QWidget *window, const QRect &area)
{
    QRect frame = window->frameGeometry();
    frame.moveTopLeft(QPoint(area.x() + centred(area.width(), frame.width()), area.y() + centred(area.height(), frame.height())));
    window->move(frame.topLeft());
}

void setWhiteBackground(QWidget *widget)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, backgroundColour(Qt::white));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, textColour(color));
    pal.setColor(QPalette::Text, textColour(color));
    widget->setPalette(pal);
}

void setAccessibleName(QWidget *widget, const QString &name)
{
    widget->setAccessibleName(name);
}

} // namespace ui

namespace {

class RightClickEater : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
                return true;
            break;
        case QEvent::ContextMenu:
            return true;
        case QEvent::ChildAdded: {
            // Controls added later are covered as well.
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                ui::suppressRightClicks(static_cast<QWidget *>(child));
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void ui::suppressRightClicks(QWidget *root)
{
    static RightClickEater *eater = new RightClickEater(qApp);
    const QList<QWidget *> all = QList<QWidget *>{root} + root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        w->setContextMenuPolicy(Qt::NoContextMenu);
        w->removeEventFilter(eater);
        w->installEventFilter(eater);
    }
}

QLabel *ui::placedLabel(QWidget *parent, const char *objectName, const QString &text, QRect place, int pixelSize, bool bold)
{
    auto *l = new QLabel(text, parent);
    if (objectName)
        l->setObjectName(QString::fromLatin1(objectName));
    l->setFont(pixelFont("宋体", pixelSize, bold));
    l->setGeometry(place);
    return l;
}

namespace ui {

QString doubleSizeName(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    return dot > slash ? name.left(dot) + QStringLiteral("@2x") + name.mid(dot) : name + QStringLiteral("@2x");
}

QPixmap sharpPicture(const QString &path, const QString &doubleSizePath)
{
    QPixmap picture(path);
    const qreal factor = qApp->devicePixelRatio();
    if (factor <= 1.0 || picture.isNull() || doubleSizePath.isEmpty())
        return picture;
    QPixmap large(doubleSizePath);
    if (large.isNull())
        return picture;
    // The size in device pixels the picture covers at this factor; 200 % takes the file as it is.
    const QSize device = (QSizeF(picture.size()) * factor).toSize();
    if (large.size() != device)
        large = large.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    large.setDevicePixelRatio(factor);
    return large;
}

QPixmap designPicture(const QString &resource)
{
    return sharpPicture(resource, doubleSizeName(resource));
}

QString pictureSuffix(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QString();
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    static const QList<QByteArray> accepted{"png", "jpeg", "jpg", "bmp", "gif"};
    if (!accepted.contains(format))
        return QString();
    // The size is known from the header: a picture too large to show is never decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 4000 || size.height() > 4000 || reader.read().isNull())
        return QString();
    return format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(format);
}

} // namespace ui
