#pragma once

// The platform and editor the screen benchmarks run on: notices go to stderr and count as a
// failure, questions are answered Yes and No in turn (export, then do not open), no dialogs, a
// 1920 x 1080 screen, the catalogue's folder as the program folder; an editor that holds only
// the current catalogue.

#include <cstdio>

#include <QDateTime>

#include "Platform.h"
#include "RecordEditor.h"

class BenchPlatform final : public Platform {
public:
    explicit BenchPlatform(QString folder) : folder_(std::move(folder)) {}
    using Platform::notice;
    NoticeButton notice(QWidget*, NoticeKind kind, const QString& text, NoticeButtons) override {
        if (kind == NoticeKind::Question) {
            return asked++ % 2 == 0 ? NoticeButton::Yes : NoticeButton::No;
        }
        std::fprintf(stderr, "notice: %s\n", qPrintable(text));
        failed = true;
        return NoticeButton::Ok;
    }
    QString openFileName(QWidget*, const FileDialogSpec&) override { return {}; }
    QString saveFileName(QWidget*, const FileDialogSpec&) override { return {}; }
    void shellOpen(const QString&) override {}
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QSize screenSize() const override { return {1920, 1080}; }
    QString programFolder() const override { return folder_; }

    int asked = 0;
    bool failed = false;

private:
    QString folder_;
};

struct BenchEditor final : RecordEditor {
    BenchEditor() = default;
    explicit BenchEditor(const QString& path) { current.Percorso = path; }
    const TCatalogoCorrente& catalogue() const override { return current; }
    void MostraScheda(qint64, const TSchedaMoneta&) override {}
    QString inputText(int) const override { return {}; }
    QImage photo() const override { return {}; }
    void setPhoto(const QImage&) override {}
    Allegati attachments() const override { return {}; }
    void setAttachments(const Allegati&) override {}

    TCatalogoCorrente current;
};
