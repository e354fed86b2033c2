#pragma once

#include "forms/modal_seam.hpp"

#include <QDialog>
#include <QStringList>

#include <functional>

namespace gradijent::test {

// Stands in for a person at the modal boxes and file dialogs: records every message and
// question, answers every modal dialog with a script and every save dialog with a fixed
// name, so no test ever waits on a box.
class RecordingSeam : public ModalSeam {
  public:
    QStringList infos;
    QStringList errors;
    // The detailed text of each box that ended a solve, in order.
    QStringList details;
    QList<QDialog*> opened;
    // Acts on the open dialog as the user would; its return value is the dialog's result.
    std::function<int(QDialog&)> onExec;
    // The save dialog's answer ("" cancels it) and what it was asked.
    QString saveAnswer;
    QStringList saveCaptions;
    QStringList saveSuggested;
    QStringList saveFilters;
    // The open and folder dialogs' answers ("" cancels them) and what they were asked.
    QString openAnswer;
    QStringList openFilters;
    QString folderAnswer;
    QStringList folderCaptions;
    // Every question asked, and the answer each gets ("Da" unless a test says otherwise).
    QStringList questions;
    bool answer = true;
    // Runs as each box comes up, to look at the windows behind it.
    std::function<void(const QString&)> onBox;

    void ShowInfo(const QString& message) override {
        infos << message;
        if (onBox)
            onBox(message);
    }
    void ShowError(const QString& message, QWidget* = nullptr) override {
        errors << message;
        if (onBox)
            onBox(message);
    }
    void ShowEndingBox(bool error, const QString& message, const QString& text) override {
        details << text;
        if (error)
            ShowError(message);
        else
            ShowInfo(message);
    }
    bool Ask(const QString&, const QString& question, QWidget* = nullptr) override {
        questions << question;
        return answer;
    }
    int Exec(QDialog& dialog) override {
        opened << &dialog;
        return onExec ? onExec(dialog) : QDialog::Rejected;
    }
    QString ChooseSaveFile(QWidget*, const QString& caption, const QString& suggested,
                           const QString& filter) override {
        saveCaptions << caption;
        saveSuggested << suggested;
        saveFilters << filter;
        return saveAnswer;
    }
    QString ChooseOpenFile(QWidget*, const QString&, const QString& filter) override {
        openFilters << filter;
        return openAnswer;
    }
    QString ChooseFolder(QWidget*, const QString& caption) override {
        folderCaptions << caption;
        return folderAnswer;
    }
};

} // namespace gradijent::test
