#pragma once

#include <QWidget>

class AppWindows;
class QLabel;
class QMovie;

// A question's picture at full size; a click anywhere closes it.
class TFormShowPicDetail : public QWidget
{
    Q_OBJECT
public:
    explicit TFormShowPicDetail(AppWindows &windows);

    // Shows the picture modally, the window sized to it (within the screen) and centred.
    // A file that cannot be read shows nothing.
    void showPicture(const QString &imagePath);

    QLabel *imgPicDetail = nullptr;

public slots:
    void imgPicDetailClick();
    void FormClick();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void centreOnScreen();

    AppWindows &w;
    QMovie *m_movie = nullptr;
};
