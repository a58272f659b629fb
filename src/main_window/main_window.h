#pragma once

#include <QWidget>

class AppWindows;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTextBrowser;

// The main window of a chosen bank: study modes, statistics and the study pages.
class TFormMain : public QWidget
{
    Q_OBJECT
public:
    explicit TFormMain(AppWindows &windows);

    QWidget *pnlMain = nullptr;
    QLabel *lblSoftTitle = nullptr;
    QTabWidget *pgc1 = nullptr;
    QWidget *ts1 = nullptr;
    QWidget *ts2 = nullptr;
    QWidget *ts3 = nullptr;
    QWidget *ts5 = nullptr;
    QLabel *lblKaoShiShuoMing = nullptr;
    QLineEdit *edtStudyTimes = nullptr;
    QLineEdit *edtSoftVol = nullptr;
    QLineEdit *edtSoftVolNew = nullptr;
    QTextBrowser *wbKM2 = nullptr;
    QTextBrowser *wbKM3 = nullptr;
    QTextBrowser *wbXGZS = nullptr;

    // Tab width and the visibility of pages 1–3 ("科目二", "科目三", "相关知识").
    void setTabWidth(int width);
    void setPageVisible(int page, bool visible);
    bool isPageVisible(int page) const;
    int tabWidth() const { return m_tabWidth; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void loadStudyPage(int page);

    AppWindows &w;
    int m_tabWidth = 249;
    QWidget *m_pages[3] = {};
    QString m_pageTitles[3];
};
