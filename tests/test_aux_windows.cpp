#include "app_windows.h"
#include "services.h"
#include "dialogs.h"
#include "fonts.h"
#include "login_help_window.h"
#include "pic_detail_window.h"
#include "program_context.h"
#include "start_window.h"
#include "test_support.h"
#include "tip_set_btn_window.h"
#include "tip_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Records what would have been shown, so a test sees whether a window complained.
class RecordingDialogs : public Dialogs
{
public:
    void message(QWidget *, const QString &, const QString &text, Icon) override { shown << text; }
    bool okCancel(QWidget *, const QString &, const QString &text, Icon) override
    {
        shown << text;
        return false;
    }
    QString inputBox(QWidget *, const QString &, const QString &prompt, bool) override
    {
        shown << prompt;
        return {};
    }

    QStringList shown;
};

QString configTemplate()
{
    QFile f(QStringLiteral(DRAVENKO_CONTENT_DIR "/Config.ini.in"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read the Config.ini template");
    return QString::fromUtf8(f.readAll());
}

using TimerField = QTimer *TFormLogin::*;

QRect availableScreen()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A picture with a green frame a tenth of its size thick, red left and blue right inside it,
// so that cropping, shifting or mirroring shows.
QString writeFramedPicture(const QString &path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter p(&image);
    const QRect inside(size.width() / 10, size.height() / 10, size.width() * 8 / 10, size.height() * 8 / 10);
    p.fillRect(inside, Qt::red);
    p.fillRect(inside.adjusted(inside.width() / 2, 0, 0, 0), Qt::blue);
    p.end();
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

Q_DECLARE_METATYPE(TimerField)

class TestAuxWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void helpLayout_data();
    void helpLayout();
    void helpWindow();
    void helpFlowFitsItsFrame();
    void labelsShowEveryLine_data();
    void labelsShowEveryLine();
    void helpButtons_data();
    void helpButtons();
    void helpUnwritableSettings();

    void tipClicks_data();
    void tipClicks();
    void balloonShape_data();
    void balloonShape();

    void pictureCloses_data();
    void pictureCloses();
    void pictureSizing_data();
    void pictureSizing();
    void animatedPicture();
    void unreadablePicture_data();
    void unreadablePicture();

private:
    QWidget *tipWindow(const QString &name) const;

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<ProgramContext> m_ctx;
    RecordingDialogs m_dialogs;
    Services m_services;
    std::unique_ptr<AppWindows> m_windows;
};

void TestAuxWindows::initTestCase()
{
    installFontSubstitutions();
}

void TestAuxWindows::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_folder->buildFixtureBank();
    m_folder->writeSettings(configTemplate());
    m_ctx = std::make_unique<ProgramContext>(m_folder->path());
    m_dialogs.shown.clear();
    m_windows = std::make_unique<AppWindows>(*m_ctx, m_dialogs, m_services);
    QVERIFY(m_windows->createAll());
}

void TestAuxWindows::cleanup()
{
    m_windows.reset();
    m_ctx.reset();
    m_folder.reset();
}

QWidget *TestAuxWindows::tipWindow(const QString &name) const
{
    if (name == QLatin1String("TFormTip"))
        return m_windows->tip;
    return m_windows->tipSetBtn;
}

// ---- 学车须知 ----

void TestAuxWindows::helpLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    QTest::newRow("GroupBox1") << "GroupBox1" << "TFormLoginHelp" << QRect(16, 8, 376, 185) << "学车流程";
    QTest::newRow("Label3") << "Label3" << "GroupBox1" << QRect(10, 20, 356, 156)
                            << "报名--->体检--->科目一考试--->科目二考试--->科目三考试\n"
                               "--->科目四（安全文明驾驶）考试--->领取驾驶证\n"
                               "\n"
                               "报名:携带身份证（非当地户口需办理暂住证）到当地驾校报名\n"
                               "体检:检查身高、视力、辨色力、听力、上肢、下肢、躯干、颈部\n"
                               "科目一:理论考试（软件中的科目一）。在计算机上进行考试\n"
                               "科目二:五项（具体参考软件中的科目二）。实车学习和考试\n"
                               "科目三:路考（具体参考软件中的科目三）。实车学习和考试\n"
                               "科目四:理论考试（软件中的科目四）。在计算机上进行考试";
    QTest::newRow("GroupBox2") << "GroupBox2" << "TFormLoginHelp" << QRect(16, 200, 376, 265) << "驾照类型及对应代号-简略说明";
    QTest::newRow("Image1") << "Image1" << "GroupBox2" << QRect(20, 16, 337, 237) << "";
    QTest::newRow("ButtonClose") << "ButtonClose" << "TFormLoginHelp" << QRect(311, 472, 75, 25) << "关闭";
    QTest::newRow("CheckBoxNoShow") << "CheckBoxNoShow" << "TFormLoginHelp" << QRect(16, 471, 169, 19)
                                    << "我知道了，不用再显示了。";
}

void TestAuxWindows::helpLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    TFormLoginHelp *help = m_windows->loginHelp;
    auto *control = help->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    QCOMPARE(control->geometry(), geometry);

    QString shown;
    if (auto *box = qobject_cast<QGroupBox *>(control))
        shown = box->title();
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        shown = button->text();
    else if (auto *label = qobject_cast<QLabel *>(control))
        shown = label->text();
    QCOMPARE(shown, text);
}

void TestAuxWindows::helpWindow()
{
    TFormLoginHelp *help = m_windows->loginHelp;
    QCOMPARE(help->windowTitle(), QStringLiteral("学车须知"));
    QCOMPARE(help->minimumSize(), QSize(410, 506));
    QCOMPARE(help->maximumSize(), QSize(410, 506));
    QVERIFY(help->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!help->testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(help->font().pixelSize(), 12);

    // The chart is the one shipped in the resources, at its own size.
    const QPixmap chart = help->Image1->pixmap();
    QCOMPARE(chart.size(), QSize(337, 237));
    QCOMPARE(chart.toImage(), QImage(QStringLiteral(":/ui/licence_classes.png")).convertToFormat(chart.toImage().format()));

    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QVERIFY((help->frameGeometry().center() - availableScreen().center()).manhattanLength() <= 2);

    const QImage window = help->grab().toImage();
    QCOMPARE(window.pixelColor(5, 5), QColor(Qt::white));
}

// The flow text is drawn at its font's own size and spacing, so no line needs squeezing: every
// line ("…躯干、颈部" the widest) fits the width, all nine lines the height, the label its group.
void TestAuxWindows::helpFlowFitsItsFrame()
{
    TFormLoginHelp *help = m_windows->loginHelp;
    QLabel *label = help->findChild<QLabel *>(QStringLiteral("Label3"));
    QVERIFY(label);
    const QFontMetrics fm(label->font());
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 9);
    for (const QString &line : lines)
        QVERIFY2(fm.horizontalAdvance(line) <= label->width(),
                 qPrintable(QStringLiteral("%1: %2 > %3").arg(line).arg(fm.horizontalAdvance(line)).arg(label->width())));
    QVERIFY2(lines.size() * fm.lineSpacing() <= label->height(),
             qPrintable(QStringLiteral("%1 lines of %2 in %3").arg(lines.size()).arg(fm.lineSpacing()).arg(label->height())));
    QWidget *group = label->parentWidget();
    QVERIFY(group->rect().adjusted(2, 2, -2, -2).contains(label->geometry()));
    QVERIFY(help->rect().contains(group->geometry()));
    QVERIFY(!group->geometry().intersects(help->findChild<QWidget *>(QStringLiteral("GroupBox2"))->geometry()));
}

void TestAuxWindows::labelsShowEveryLine_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("学车流程") << "TFormLoginHelp";
    QTest::newRow("settings tip") << "TFormTip";
    QTest::newRow("hidden-button tip") << "TFormTipSetBtn";
}

// The boxes were laid out for a 12-pixel font with 12-pixel lines; the fonts we have are
// taller and wider. Cut the box into one band per line: each band holds its line, the empty
// line of the help text stays empty. And no line is lost: the lines drawn one by one without
// any box make about as much ink.
void TestAuxWindows::labelsShowEveryLine()
{
    QFETCH(QString, window);
    QWidget *top = window == QLatin1String("TFormLoginHelp") ? m_windows->loginHelp : tipWindow(window);
    auto *label = top->findChild<QLabel *>(window == QLatin1String("TFormLoginHelp") ? QStringLiteral("Label3")
                                                                                     : QStringLiteral("lbl1"));
    QVERIFY(label);
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));

    const QStringList lines = label->text().split(QLatin1Char('\n'));
    const QImage image = label->grab().toImage();
    const int band = image.height() / int(lines.size());
    auto darkPixels = [](const QImage &picture, int top, int rows) {
        int dark = 0;
        for (int y = top; y < top + rows; ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 100;
        return dark;
    };
    auto darkPixelsIn = [&](int first) { return darkPixels(image, first, band); };
    const int firstLine = darkPixelsIn(0);
    QVERIFY(firstLine > 100);
    for (int i = 1; i < lines.size(); ++i) {
        const int dark = darkPixelsIn(i * band);
        if (lines.at(i).isEmpty())
            QCOMPARE(dark, 0);
        else
            QVERIFY2(dark > firstLine / 2, qPrintable(QStringLiteral("line %1: %2 dark pixels").arg(i + 1).arg(dark)));
    }

    const QFontMetrics fm(label->font());
    int unboxed = 0;
    for (const QString &line : lines) {
        QImage alone(fm.horizontalAdvance(line) + 8, fm.height() + 8, QImage::Format_RGB32);
        alone.fill(Qt::white);
        QPainter p(&alone);
        p.setFont(label->font());
        p.setPen(Qt::black);
        p.drawText(4, 4 + fm.ascent(), line);
        p.end();
        unboxed += darkPixels(alone, 0, alone.height());
    }
    const int boxed = darkPixels(image, 0, image.height());
    QVERIFY2(boxed > unboxed * 9 / 10, qPrintable(QStringLiteral("%1 of %2 dark pixels").arg(boxed).arg(unboxed)));
}

void TestAuxWindows::helpButtons_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    QTest::newRow("tick no-show") << "CheckBoxNoShow" << false << "0" << "1";
    QTest::newRow("untick no-show") << "CheckBoxNoShow" << true << "1" << "0";
    QTest::newRow("close button stores nothing") << "ButtonClose" << false << "0" << "0";
    QTest::newRow("close button leaves a tick") << "ButtonClose" << true << "1" << "1";
}

void TestAuxWindows::helpButtons()
{
    QFETCH(QString, control);
    QFETCH(bool, ticked);
    QFETCH(QString, stored);
    QFETCH(QString, expected);

    QVERIFY(m_ctx->settings.write(keys::Help, stored));
    TFormLoginHelp *help = m_windows->loginHelp;
    help->CheckBoxNoShow->setChecked(ticked);
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));

    auto *button = help->findChild<QAbstractButton *>(control);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);

    QVERIFY(!help->isVisible());
    QCOMPARE(storedText(m_ctx->settings, keys::Help), expected);
    QVERIFY(m_dialogs.shown.isEmpty());
}

void TestAuxWindows::helpUnwritableSettings()
{
    // A folder in place of the settings file: every write fails.
    QVERIFY(QFile::remove(m_folder->settingsPath()));
    QVERIFY(QDir().mkdir(m_folder->settingsPath()));

    TFormLoginHelp *help = m_windows->loginHelp;
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QTest::mouseClick(help->CheckBoxNoShow, Qt::LeftButton);

    QVERIFY(help->CheckBoxNoShow->isChecked());
    QVERIFY(!help->isVisible());
    QVERIFY(m_dialogs.shown.isEmpty());
    QVERIFY(QFileInfo(m_folder->settingsPath()).isDir());
}

// ---- the two tip balloons ----

void TestAuxWindows::tipClicks_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<TimerField>("ownTimer");
    QTest::addColumn<TimerField>("otherTimer");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("target");  // a control's name, or empty for the balloon itself
    QTest::addColumn<QPoint>("balloonPoint");
    QTest::addColumn<bool>("ticked"); // the box's state from an earlier showing
    QTest::addColumn<QString>("expected");

    const TimerField tip = &TFormLogin::tmrShowTip;
    const TimerField setBtn = &TFormLogin::tmrShowSetBtnTip;
    QTest::newRow("settings tip: text") << "TFormTip" << tip << setBtn << "TipSetBtn" << "lbl1" << QPoint() << false << "0";
    QTest::newRow("settings tip: balloon") << "TFormTip" << tip << setBtn << "TipSetBtn" << "" << QPoint(40, 50) << false << "0";
    QTest::newRow("settings tip: 不再提示") << "TFormTip" << tip << setBtn << "TipSetBtn" << "chkNoShow" << QPoint() << false << "1";
    QTest::newRow("hidden-button tip: text") << "TFormTipSetBtn" << setBtn << tip << "TipYinCangBtn" << "lbl1" << QPoint() << false << "0";
    QTest::newRow("hidden-button tip: balloon")
        << "TFormTipSetBtn" << setBtn << tip << "TipYinCangBtn" << "" << QPoint(150, 62) << false << "0";
    QTest::newRow("hidden-button tip: 不再提示")
        << "TFormTipSetBtn" << setBtn << tip << "TipYinCangBtn" << "chkNoShow" << QPoint() << false << "1";
    // Unticking stores nothing but still ends the tip.
    QTest::newRow("settings tip: untick") << "TFormTip" << tip << setBtn << "TipSetBtn" << "chkNoShow" << QPoint() << true << "0";
    QTest::newRow("hidden-button tip: untick")
        << "TFormTipSetBtn" << setBtn << tip << "TipYinCangBtn" << "chkNoShow" << QPoint() << true << "0";
}

void TestAuxWindows::tipClicks()
{
    QFETCH(QString, window);
    QFETCH(TimerField, ownTimer);
    QFETCH(TimerField, otherTimer);
    QFETCH(QString, key);
    QFETCH(QString, target);
    QFETCH(QPoint, balloonPoint);
    QFETCH(bool, ticked);
    QFETCH(QString, expected);

    const QByteArray keyName = key.toLatin1();
    const SettingKey settingKey{"System", keyName.constData()};
    QCOMPARE(storedText(m_ctx->settings, settingKey), QStringLiteral("0"));

    QWidget *balloon = tipWindow(window);
    QTimer *own = m_windows->login->*ownTimer;
    QTimer *other = m_windows->login->*otherTimer;
    own->start(10);
    other->start(10);
    balloon->findChild<QCheckBox *>(QStringLiteral("chkNoShow"))->setChecked(ticked);
    balloon->show();
    QVERIFY(QTest::qWaitForWindowExposed(balloon));

    if (target.isEmpty()) {
        QVERIFY2(!balloon->childAt(balloonPoint), "the point must be on the balloon, not on a control");
        QVERIFY(balloon->mask().contains(balloonPoint));
        QTest::mouseClick(balloon, Qt::LeftButton, {}, balloonPoint);
    } else {
        auto *control = balloon->findChild<QWidget *>(target);
        QVERIFY(control);
        QTest::mouseClick(control, Qt::LeftButton);
    }

    QVERIFY(!own->isActive());
    QVERIFY(other->isActive()); // each tip answers only for its own timer
    QVERIFY(!balloon->isVisible());
    QCOMPARE(storedText(m_ctx->settings, settingKey), expected);
    other->stop();
    // With its timer stopped, the start window does not bring the tip back.
    QTest::qWait(50);
    QVERIFY(!balloon->isVisible());
}

void TestAuxWindows::balloonShape_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("pointerLeft");
    QTest::addColumn<QRect>("labelGeometry");
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<QRect>("checkGeometry");

    QTest::newRow("settings tip") << "TFormTip" << "设置按钮提示" << QSize(188, 86) << true << QRect(24, 8, 145, 25)
                                  << "为了让您学习起来更方便，\n您先点这里【设置】一下吧。" << QRect(92, 38, 73, 18);
    QTest::newRow("hidden-button tip") << "TFormTipSetBtn" << "辅助设置按钮提示" << QSize(190, 89) << false
                                       << QRect(8, 8, 169, 33) << "在这里双击鼠标左键，也可以\n进入【设置】页面，试试吧！"
                                       << QRect(20, 43, 73, 18);
}

void TestAuxWindows::balloonShape()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(bool, pointerLeft);
    QFETCH(QRect, labelGeometry);
    QFETCH(QString, labelText);
    QFETCH(QRect, checkGeometry);

    QWidget *balloon = tipWindow(window);
    QCOMPARE(balloon->windowTitle(), caption);
    QCOMPARE(balloon->size(), size);
    QVERIFY(balloon->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(balloon->windowFlags() & Qt::WindowStaysOnTopHint);
    auto *label = balloon->findChild<QLabel *>(QStringLiteral("lbl1"));
    auto *check = balloon->findChild<QCheckBox *>(QStringLiteral("chkNoShow"));
    QVERIFY(label && check);
    QCOMPARE(label->geometry(), labelGeometry);
    QCOMPARE(label->text(), labelText);
    QCOMPARE(check->geometry(), checkGeometry);
    QCOMPARE(check->text(), QStringLiteral("不再提示"));

    const QRegion mask = balloon->mask();
    const int w = size.width();
    const int h = size.height();
    // Rounded: no corner of the body belongs to the window.
    QVERIFY(!mask.isEmpty());
    QVERIFY(!mask.contains(QPoint(0, 0)));
    QVERIFY(!mask.contains(QPoint(w - 1, 0)));
    QVERIFY(mask.contains(QPoint(w / 2, h / 3)));
    QVERIFY((QRegion(labelGeometry) - mask).isEmpty());
    QVERIFY((QRegion(checkGeometry) - mask).isEmpty());

    // Below the body only the pointer remains, reaching (nearly) the bottom edge on its side.
    const int pointerTop = h - 12;
    int pointerPixels = 0;
    int lowest = -1;
    for (int y = pointerTop; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (mask.contains(QPoint(x, y))) {
                ++pointerPixels;
                lowest = y;
                QVERIFY2(pointerLeft ? x < w / 3 : x > 2 * w / 3, qPrintable(QStringLiteral("mask at %1,%2").arg(x).arg(y)));
            }
    QVERIFY(pointerPixels > 20);
    QVERIFY(lowest >= h - 3);
    QVERIFY(!mask.contains(QPoint(pointerLeft ? 0 : w - 1, h - 1)));

    // Yellow inside, with a black border on the outermost pixel inside the mask.
    balloon->show();
    QVERIFY(QTest::qWaitForWindowExposed(balloon));
    const QImage image = balloon->grab().toImage();
    const int row = h / 3;
    int left = 0;
    while (left < w && !mask.contains(QPoint(left, row)))
        ++left;
    int right = w - 1;
    while (right >= 0 && !mask.contains(QPoint(right, row)))
        --right;
    QCOMPARE(image.pixelColor(left, row), QColor(Qt::black));
    QCOMPARE(image.pixelColor(right, row), QColor(Qt::black));
    QCOMPARE(image.pixelColor(left + 2, row), QColor(Qt::yellow));
    QCOMPARE(image.pixelColor(w / 2, 0), QColor(Qt::black)); // top border inside the mask
    QCOMPARE(image.pixelColor(w / 2, 2), QColor(Qt::yellow));
    // The controls sit yellow on yellow, the check box included (buttons fill with another colour).
    QCOMPARE(image.pixelColor(label->geometry().topRight()), QColor(Qt::yellow));
    QCOMPARE(image.pixelColor(check->geometry().topRight()), QColor(Qt::yellow));
}

// ---- the picture window ----

void TestAuxWindows::pictureCloses_data()
{
    QTest::addColumn<bool>("onPicture");
    QTest::newRow("click on the picture") << true;
    QTest::newRow("click on the window") << false;
}

void TestAuxWindows::pictureCloses()
{
    QFETCH(bool, onPicture);
    TFormShowPicDetail *view = m_windows->showPicDetail;
    QCOMPARE(view->toolTip(), QStringLiteral("点击关闭"));
    QCOMPARE(view->imgPicDetail->toolTip(), QStringLiteral("点击关闭"));

    view->showPicture(m_folder->file(QStringLiteral("image/sign_stop.png")));
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(view->windowModality(), Qt::ApplicationModal);
    QVERIFY(view->windowTitle().isEmpty());

    QTest::mouseClick(onPicture ? static_cast<QWidget *>(view->imgPicDetail) : view, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!view->isVisible());
}

void TestAuxWindows::pictureSizing_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<bool>("fitsAsItIs");

    QTest::newRow("small") << QSize(120, 90) << true;
    QTest::newRow("wide") << QSize(3000, 600) << false;
    QTest::newRow("tall") << QSize(500, 2500) << false;
    QTest::newRow("both too big") << QSize(4000, 3000) << false;
}

void TestAuxWindows::pictureSizing()
{
    QFETCH(QSize, pictureSize);
    QFETCH(bool, fitsAsItIs);

    const QString path = writeFramedPicture(m_folder->file(QStringLiteral("image/big.png")), pictureSize);
    TFormShowPicDetail *view = m_windows->showPicDetail;
    view->showPicture(path);
    QVERIFY(QTest::qWaitForWindowExposed(view));

    const QRect screen = availableScreen();
    const QRect image = view->imgPicDetail->geometry();
    const QSize shown = image.size();
    if (fitsAsItIs) {
        QCOMPARE(shown, pictureSize);
    } else {
        QVERIFY(shown.width() < screen.width() && shown.height() < screen.height());
        // Made as large as the screen allows in the limiting direction.
        QVERIFY(shown.width() > screen.width() / 2 || shown.height() > screen.height() / 2);
    }
    QVERIFY(qAbs(shown.width() * pictureSize.height() - shown.height() * pictureSize.width())
            <= qMax(pictureSize.width(), pictureSize.height()));
    // The window: the picture's width but at least 400, its height + 25 but at least 200; the
    // picture placed at ((W - w) / 2 - 5, (H - h) / 2 - 10).
    const QSize window(qMax(shown.width(), 400), shown.height() >= 200 ? shown.height() + 25 : 200);
    QCOMPARE(view->size(), window);
    QCOMPARE(image.topLeft(), QPoint((window.width() - shown.width()) / 2 - 5, (window.height() - shown.height()) / 2 - 10));
    QCOMPARE(view->minimumSize(), view->maximumSize());
    QVERIFY((view->frameGeometry().center() - screen.center()).manhattanLength() <= 2);

    // The whole picture is drawn in its place.
    const QImage drawn = view->grab().toImage();
    auto at = [&](double x, double y) {
        return drawn.pixelColor(image.x() + int(x * shown.width()), image.y() + int(y * shown.height()));
    };
    QCOMPARE(at(0.5, 0.04), QColor(Qt::green));
    QCOMPARE(at(0.5, 0.96), QColor(Qt::green));
    QCOMPARE(at(0.2, 0.5), QColor(Qt::red));
    QCOMPARE(at(0.8, 0.5), QColor(Qt::blue));
    view->close();
}

void TestAuxWindows::animatedPicture()
{
    TFormShowPicDetail *view = m_windows->showPicDetail;
    // A still first, so the movie must replace it.
    view->showPicture(m_folder->file(QStringLiteral("image/sign_stop.png")));
    view->showPicture(m_folder->file(QStringLiteral("image/dh_rain.gif")));
    QVERIFY(QTest::qWaitForWindowExposed(view));

    QMovie *movie = view->imgPicDetail->movie();
    QVERIFY(movie);
    QVERIFY(movie->frameCount() > 1);
    QCOMPARE(movie->state(), QMovie::Running);
    QCOMPARE(view->imgPicDetail->size(), QImageReader(m_folder->file(QStringLiteral("image/dh_rain.gif"))).size());
    QCOMPARE(view->size(), QSize(400, 200)); // a small picture gets the smallest window
    const int first = movie->currentFrameNumber();
    QTRY_VERIFY(movie->currentFrameNumber() != first);

    QTest::mouseClick(view->imgPicDetail, Qt::LeftButton);
    QVERIFY(!view->isVisible());
    QVERIFY(movie->state() != QMovie::Running);

    // Back to a still: no movie left behind.
    view->showPicture(m_folder->file(QStringLiteral("image/sign_stop.png")));
    QVERIFY(!view->imgPicDetail->movie());
    QVERIFY(!view->imgPicDetail->pixmap().isNull());
    view->close();
}

void TestAuxWindows::unreadablePicture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // written first unless empty
    QTest::newRow("missing") << "image/none.png" << QByteArray();
    QTest::newRow("not a picture") << "image/broken.png" << QByteArray("not a picture at all");
    QTest::newRow("empty name") << "" << QByteArray();
}

void TestAuxWindows::unreadablePicture()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    const QString path = file.isEmpty() ? QString() : m_folder->file(file);
    if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    TFormShowPicDetail *view = m_windows->showPicDetail;
    view->showPicture(path);
    QVERIFY(!view->isVisible());
    QVERIFY(QApplication::activeModalWidget() != view);
}

QTEST_MAIN(TestAuxWindows)
#include "test_aux_windows.moc"
