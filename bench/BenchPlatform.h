#pragma once

// The platform the screen benchmarks run on: notices go to stderr and are answered OK, no
// dialogs, a 1920 x 1080 screen, the catalogue's folder as the program folder.

#include <cstdio>

#include <QDateTime>

#include "Platform.h"

class BenchPlatform final : public Platform {
public:
    explicit BenchPlatform(QString folder) : folder_(std::move(folder)) {}
    using Platform::notice;
    NoticeButton notice(QWidget*, NoticeKind, const QString& text, NoticeButtons) override {
        std::fprintf(stderr, "notice: %s\n", qPrintable(text));
        return NoticeButton::Ok;
    }
    QString openFileName(QWidget*, const FileDialogSpec&) override { return {}; }
    QString saveFileName(QWidget*, const FileDialogSpec&) override { return {}; }
    void shellOpen(const QString&) override {}
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QSize screenSize() const override { return {1920, 1080}; }
    QString programFolder() const override { return folder_; }

private:
    QString folder_;
};
