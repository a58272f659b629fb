#include "pic_detail_window.h"
#include "accessibility.h"

#include "ui_helpers.h"


#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QScreen>
#include <QShowEvent>

#include <functional>

namespace {

// Room left around the window so its frame stays on the screen.
constexpr int ScreenMargin = 80;

// Passes a left click on the picture to the window's handler.
class ClickFilter : public QObject
{
public:
    ClickFilter(QObject *parent, std::function<void()> onClick)
        : QObject(parent)
        , m_onClick(std::move(onClick))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_onClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

TFormShowPicDetail::TFormShowPicDetail()
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TFormShowPicDetail"));
    setWindowTitle(QString());
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(412, 373);
    setToolTip(QStringLiteral("点击关闭"));
    ui::closeOnEscape(this);

    imgPicDetail = new QLabel(this);
    imgPicDetail->setObjectName(QStringLiteral("imgPicDetail"));
    imgPicDetail->setGeometry(0, 0, 392, 373);
    imgPicDetail->setAlignment(Qt::AlignCenter);
    imgPicDetail->setToolTip(QStringLiteral("点击关闭"));
    imgPicDetail->installEventFilter(new ClickFilter(this, [this] { imgPicDetailClick(); }));
}

void TFormShowPicDetail::showPicture(const QString &imagePath)
{
    QImageReader reader(imagePath);
    if (!reader.canRead())
        return;
    QSize natural = reader.size();

    QMovie *movie = nullptr;
    QPixmap still;
    if (reader.supportsAnimation() && reader.imageCount() != 1) {
        movie = new QMovie(imagePath, QByteArray(), this);
        if (!movie->isValid()) {
            delete movie;
            return;
        }
        if (!natural.isValid() && movie->jumpToFrame(0))
            natural = movie->currentImage().size();
    } else {
        still = QPixmap::fromImage(reader.read());
        if (still.isNull())
            return;
        natural = still.size();
    }
    if (natural.isEmpty()) {
        delete movie;
        return;
    }

    // The picture at its own size, or smaller to fit the screen; never stretched.
    QSize shown = natural;
    if (const QScreen *screen = this->screen()) {
        const QSize room = screen->availableGeometry().size() - QSize(ScreenMargin, ScreenMargin);
        if (shown.width() > room.width() || shown.height() > room.height())
            shown = natural.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
    }

    if (m_movie) {
        m_movie->stop();
        imgPicDetail->setMovie(nullptr);
        m_movie->deleteLater();
        m_movie = nullptr;
    }
    if (movie) {
        m_movie = movie;
        m_movie->setScaledSize(shown);
        imgPicDetail->setMovie(m_movie);
        m_movie->start();
    } else {
        imgPicDetail->setPixmap(shown == natural ? still : still.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    const QSize window(qMax(shown.width(), 400), shown.height() >= 200 ? shown.height() + 25 : 200);
    setFixedSize(window);
    imgPicDetail->setGeometry((window.width() - shown.width()) / 2 - 5, (window.height() - shown.height()) / 2 - 10,
                              shown.width(), shown.height());
    setWindowModality(Qt::ApplicationModal);
    if (isVisible())
        centreOnScreen();
    else
        show(); // centres once the frame is known
    activateWindow();
}

void TFormShowPicDetail::centreOnScreen()
{
    if (const QScreen *screen = this->screen())
        ui::centreWindow(this, screen->availableGeometry());
}

void TFormShowPicDetail::imgPicDetailClick()
{
    close();
}

void TFormShowPicDetail::FormClick()
{
    close();
}

void TFormShowPicDetail::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FormClick();
    else
        QWidget::mouseReleaseEvent(event);
}

void TFormShowPicDetail::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        centreOnScreen();
    QWidget::showEvent(event);
}

void TFormShowPicDetail::hideEvent(QHideEvent *event)
{
    // A closed window has no need to keep decoding frames.
    if (m_movie)
        m_movie->stop();
    QWidget::hideEvent(event);
}
