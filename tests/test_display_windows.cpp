// The windows at the size the suite runs at (QT_SCALE_FACTOR 1.25, 1.5 or 2, see CMakeLists)
// and in the high-contrast look: nothing clipped, the look's colours, right and wrong told by
// mark and word.
#include "contrast.h"
#include "function_panel.h"
#include "answer_buttons.h"
#include "main_window.h"
#include "practice_run.h"
#include "practice_window.h"
#include "settings_window.h"
#include "start_window.h"
#include "login_help_window.h"
#include "settings_keys.h"
#include "window_fixture.h"
#include "exam_fixture.h"
#include "exam_paper.h"
#include "exam_panels.h"
#include "exam_screen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

namespace {

const QString personal = QStringLiteral("[BaseSet]\r\nMode=GeRen\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\nHelp=0\r\nTipSetBtn=0\r\n"
                                        "[StudyPage]\r\nShowRW=1\r\nShowKey=1\r\n");
const QString school = QStringLiteral("[BaseSet]\r\nMode=JiaXiao\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\nHelp=0\r\nTipSetBtn=0\r\n"
                                      "[TitleFunc]\r\nShowJiaXiaoInfo=1\r\n");

QString describe(const QWidget *w)
{
    QString name = w->objectName();
    for (const QWidget *p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
        name = QStringLiteral("in ") + p->objectName();
    return name;
}

// The pixels of a control's drawing that differ from its background.
int inkPixels(QWidget *w)
{
    const QImage image = w->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != background;
    return ink;
}

// Every shown text control of a fixed design that draws less of its text at its place than with room to
// spare, or that its parent cuts off: drawn once as placed and once enlarged by 40 pixels
// each way, the ink must be the same. One line each.
QStringList clippedText(QWidget *window)
{
    QStringList clipped;
    auto check = [&](QWidget *w, const QString &text) {
        if (!w->isVisibleTo(window) || text.trimmed().isEmpty() || w->visibleRegion().isEmpty())
            return;   // hidden, empty, or wholly covered by another control
        const QWidget *parent = w->parentWidget();
        if (parent && parent->layout() && parent->layout()->indexOf(w) >= 0)
            return;   // placed by a layout, not by the fixed design
        const QRect placed = w->geometry();
        const int asPlaced = inkPixels(w);
        // A wrapping text keeps its width, or it would break its lines elsewhere.
        const auto *label = qobject_cast<QLabel *>(w);
        w->resize(placed.size() + QSize(label && label->wordWrap() ? 0 : 40, 40));
        const int withRoom = inkPixels(w);
        w->setGeometry(placed);
        const bool inside = !parent || parent->rect().contains(placed) || w->visibleRegion().boundingRect().size() == placed.size();
        if (asPlaced < withRoom || !inside)
            clipped << QStringLiteral("%1 \"%2\": %3 of %4 pixels drawn at %5×%6%7")
                           .arg(describe(w), text.left(20))
                           .arg(asPlaced).arg(withRoom).arg(placed.width()).arg(placed.height())
                           .arg(inside ? QString() : QStringLiteral(", cut by its parent"));
    };
    for (QLabel *l : window->findChildren<QLabel *>()) {
        if (!l->pixmap().isNull() || l->movie())
            continue;
        check(l, l->text());
    }
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
            check(b, b->text());
    }
    return clipped;
}

} // namespace

class TestDisplayWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nothingClipped_data();
    void nothingClipped();
    void highContrastLook_data();
    void highContrastLook();
    void practiceResultByMarkAndWord_data();
    void practiceResultByMarkAndWord();
    void noResolutionSwitchWhenDrawnLarger();
    void picturesAtTheFactor();
    void examResultByMark_data();
    void examResultByMark();
};

void TestDisplayWindows::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qInfo("device pixel ratio %g", qApp->devicePixelRatio());
}

// Each window of the fixed designs, on a large screen and on the small one of the compact
// layouts.
enum class Shown { Start, Help, MainPersonal, MainSchool, MainChapters, Settings, Practice };

void TestDisplayWindows::nothingClipped_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QSize>("screen");
    for (QSize screen : {QSize(1280, 1024), QSize(1024, 600)}) {
        const QByteArray size = QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height());
        QTest::newRow("start " + size) << int(Shown::Start) << screen;
        QTest::newRow("learner help " + size) << int(Shown::Help) << screen;
        QTest::newRow("main, personal " + size) << int(Shown::MainPersonal) << screen;
        QTest::newRow("main, school " + size) << int(Shown::MainSchool) << screen;
        QTest::newRow("main, chapters " + size) << int(Shown::MainChapters) << screen;
        QTest::newRow("settings " + size) << int(Shown::Settings) << screen;
        QTest::newRow("practice " + size) << int(Shown::Practice) << screen;
    }
}

void TestDisplayWindows::nothingClipped()
{
    QFETCH(int, shown);
    QFETCH(QSize, screen);
    const Shown what = Shown(shown);
    ProgramRun run(what == Shown::MainSchool ? school : personal);
    run.onScreen(screen);
    QVERIFY(run.start());
    run.windows->login->show();
    QList<QWidget *> windows;
    switch (what) {
    case Shown::Start:
        windows << run.windows->login;
        break;
    case Shown::Help:
        run.windows->loginHelp->show();
        windows << run.windows->loginHelp;
        break;
    case Shown::MainPersonal:
    case Shown::MainSchool:
        run.windows->login->bankButton[what == Shown::MainSchool ? 5 : 0]->click();
        windows << run.windows->main;
        break;
    case Shown::MainChapters:
        run.windows->login->bankButton[0]->click();
        run.windows->main->btnZhangJieLianXi->click();
        windows << run.windows->main;
        break;
    case Shown::Settings:
        run.windows->set->show();
        windows << run.windows->set;
        break;
    case Shown::Practice: {
        run.windows->login->bankButton[0]->click();
        run.windows->main->btnShunXuLianXi->click();
        TFormReView *practice = run.windows->review;
        practice->tmrClickStartTimer();
        windows << practice;
        break;
    }
    }
    QStringList clipped;
    for (QWidget *w : windows) {
        QVERIFY(w->isVisible());
        if (auto *set = qobject_cast<TfrmSet *>(w)) {
            // Every page of the settings (the keypad picture's labels are placed by design).
            for (int i = 0; i < set->pgcSet->count(); ++i) {
                set->pgcSet->setCurrentIndex(i);
                clipped << clippedText(set);
            }
        } else {
            clipped << clippedText(w);
        }
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void TestDisplayWindows::highContrastLook_data()
{
    QTest::addColumn<int>("contrast");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::newRow("black on white") << int(display_options::Contrast::BlackOnWhite) << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("white on black") << int(display_options::Contrast::WhiteOnBlack) << QColor(Qt::white) << QColor(Qt::black);
}

// The look reaches the windows made after it, their own coloured labels included.
void TestDisplayWindows::highContrastLook()
{
    QFETCH(int, contrast);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    ui::installContrast(display_options::Contrast(contrast));
    auto restore = qScopeGuard([] { ui::installContrast(display_options::Contrast::Normal); });
    ProgramRun run(personal);
    QVERIFY(run.start());
    run.windows->login->show();
    TFormLogin *login = run.windows->login;
    for (QWidget *w : QList<QWidget *>{login, login->findChild<QLabel *>(QStringLiteral("lblSoftTitle")),
                                       login->findChild<QLabel *>(QStringLiteral("lblKM4Tip"))}) {
        QVERIFY(w);
        QCOMPARE(w->palette().color(QPalette::Window), background);
        QCOMPARE(w->palette().color(QPalette::WindowText), text);
    }
    QCOMPARE(qApp->palette().color(QPalette::Button), background);
    QCOMPARE(qApp->palette().color(QPalette::ButtonText), text);
    // The focus outline: a focused button draws a frame three pixels thick in the text colour.
    QVERIFY(QTest::qWaitForWindowExposed(login));
    QApplication::setActiveWindow(login);
    login->bankButton[0]->setFocus();
    QTRY_VERIFY(login->bankButton[0]->hasFocus());
    const QImage face = login->bankButton[0]->grab().toImage();   // in device pixels
    const int y = face.height() / 2;
    for (int x = 0; x < int(3 * face.devicePixelRatio()); ++x)
        QCOMPARE(QColor(face.pixel(x, y)), text);
    QCOMPARE(QColor(face.pixel(int(4 * face.devicePixelRatio()) + 1, y)), background);
}

void TestDisplayWindows::practiceResultByMarkAndWord_data()
{
    QTest::addColumn<int>("contrast");
    QTest::newRow("normal look") << int(display_options::Contrast::Normal);
    QTest::newRow("black on white") << int(display_options::Contrast::BlackOnWhite);
    QTest::newRow("white on black") << int(display_options::Contrast::WhiteOnBlack);
}

// In the high-contrast look the coloured tick and cross give way to "√ 答对" and "× 答错";
// the normal look keeps its pictures.
void TestDisplayWindows::practiceResultByMarkAndWord()
{
    QFETCH(int, contrast);
    ui::installContrast(display_options::Contrast(contrast));
    auto restore = qScopeGuard([] { ui::installContrast(display_options::Contrast::Normal); });
    ProgramRun run(personal);
    run.folder.copyFolder(QStringLiteral(DRAVENKO_CONTENT_DIR "/pictures"), QStringLiteral("pictures"));
    QVERIFY(run.start());
    run.windows->login->show();
    run.windows->login->bankButton[0]->click();
    run.windows->main->btnShunXuLianXi->click();
    TFormReView *practice = run.windows->review;
    practice->tmrClickStartTimer();
    PracticeRun *pr = practice->run();
    for (int i = 1; i <= pr->count() && pr->question().type != question_types::Choice; ++i)
        pr->moveTo(i);
    QCOMPARE(pr->question().type, question_types::Choice);
    QLabel *result = practice->pnlGongNeng->imgResult;
    const int first = pr->recNo();
    for (bool right : {true, false}) {
        pr->moveTo(right ? first : first + 1);
        const QString key = pr->question().key;
        int option = 0;
        while (key.contains(QLatin1Char('A' + option)) != right)
            ++option;
        practice->pnlGongNeng->answers->btn[option]->click();
        QVERIFY(result->isVisible());
        if (display_options::Contrast(contrast) == display_options::Contrast::Normal) {
            QVERIFY(!result->pixmap().isNull());
            QVERIFY(result->text().isEmpty());
            continue;
        }
        QVERIFY(result->pixmap().isNull());
        QCOMPARE(result->text(), right ? QStringLiteral("√ 答对") : QStringLiteral("× 答错"));
        QVERIFY2(result->sizeHint().width() <= result->width(), "the mark and word fit their place");
        QCOMPARE(result->palette().color(QPalette::WindowText), ui::textColour(Qt::red));
    }
}

// A large display drawn larger has fewer than 768 window pixels in height; that is no small
// screen, and switching it to 1024×768 would only leave less room.
void TestDisplayWindows::noResolutionSwitchWhenDrawnLarger()
{
    QVERIFY(qApp->devicePixelRatio() > 1);
    ProgramRun run(personal);
    run.onScreen(QSize(1280, 720));   // 2560×1440 at 200 %, 1600×900 at 125 %
    QVERIFY(run.start());
    run.windows->login->show();
    QVERIFY(run.dialogs.questions.isEmpty());
    QVERIFY(run.displayMode().changes.isEmpty());
    QCOMPARE(storedText(run.ctx->settings, keys::SWB), QString());
}

// Pictures are drawn from sources as large as the factor needs, not 1:1 pictures stretched.
void TestDisplayWindows::picturesAtTheFactor()
{
    const qreal factor = qApp->devicePixelRatio();
    QVERIFY(factor > 1);
    auto device = [factor](QSize logical) { return (QSizeF(logical) * factor).toSize(); };
    ProgramRun run(personal);
    run.folder.copyFolder(QStringLiteral(DRAVENKO_CONTENT_DIR "/pictures"), QStringLiteral("pictures"));
    QVERIFY(run.start());
    run.windows->login->show();
    const QPixmap bank = run.windows->login->img[0]->pixmap();
    QCOMPARE(bank.devicePixelRatio(), factor);
    QCOMPARE(bank.size(), device(QSize(105, 65)));

    run.windows->login->bankButton[0]->click();
    run.windows->main->btnShunXuLianXi->click();
    TFormReView *practice = run.windows->review;
    practice->tmrClickStartTimer();
    PracticeRun *pr = practice->run();
    for (int i = 1; i <= pr->count() && pr->question().type != question_types::Choice; ++i)
        pr->moveTo(i);
    QPushButton *a = practice->pnlGongNeng->answers->btn[0];
    QVERIFY(a->isVisible());
    const QPixmap face = a->icon().pixmap(QSize(57, 37), factor);
    QCOMPARE(face.size(), device(QSize(57, 37)));
}

void TestDisplayWindows::examResultByMark_data()
{
    practiceResultByMarkAndWord_data();
}

// After hand-in the review tells a right answer from a wrong one by a mark as well as by its
// words in the high-contrast look, where both are drawn in one colour.
void TestDisplayWindows::examResultByMark()
{
    QFETCH(int, contrast);
    ui::installContrast(display_options::Contrast(contrast));
    auto restore = qScopeGuard([] { ui::installContrast(display_options::Contrast::Normal); });
    ExamRun run(examSettings(QStringLiteral("0")));
    TFormTest *w = run.exam();
    w->pnlTestNotice->btnEnter->click();
    ExamSession &session = run.session();
    // The first question (true/false) right, the second wrong.
    for (bool right : {true, false}) {
        const ExamItem &it = session.item(session.current());
        const QString key = exam_paper::displayKey(it.key);
        const int rightButton = key == QStringLiteral("√") ? 0 : key == QStringLiteral("×") ? 1 : key.at(0).unicode() - 'A';
        w->pnlTestMain->answerButtons[right ? rightButton : (rightButton == 0 ? 1 : 0)]->click();
        w->pnlTestMain->btnXiaTi->click();
    }
    w->pnlTestMain->btnJiaoJuan->click();
    w->pnlKaoShiQueRen->btnSubmit->click();
    QVERIFY(session.handedIn());
    const bool high = display_options::Contrast(contrast) != display_options::Contrast::Normal;
    QLabel *result = w->pnlTestMain->lblTestResult;
    w->ShowQuestion(1);
    QCOMPARE(result->text(), high ? QStringLiteral("√ 答题正确！") : QStringLiteral("答题正确！"));
    w->ShowQuestion(2);
    QVERIFY2(result->text().startsWith(high ? QStringLiteral("× 正确答案:") : QStringLiteral("正确答案:")), qPrintable(result->text()));
    QVERIFY(result->sizeHint().width() <= result->width());
}

QTEST_MAIN(TestDisplayWindows)
#include "test_display_windows.moc"
