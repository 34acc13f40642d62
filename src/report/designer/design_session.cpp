#include "report/designer/design_session.h"

#include "report/io/template_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace report::designer {

namespace {

QString askFileNameWithDialog(QWidget* parent, const QString& suggestion) {
    QFileDialog dialog(parent, QStringLiteral("Şablonu farklı kaydet"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(kTemplateExtension.toString());
    dialog.setNameFilters({QStringLiteral("Rapor şablonları (*.%1)").arg(kTemplateExtension),
                           QStringLiteral("Tüm dosyalar (*)")});
    if (!suggestion.isEmpty()) {
        const QFileInfo info(suggestion);
        if (info.dir().exists())
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

UnsavedChoice askUnsavedWithDialog(QWidget* parent, const QString& documentName) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Rapor tasarımcısı"));
    box.setIcon(QMessageBox::Question);
    box.setText(
        QStringLiteral("\"%1\" şablonunda kaydedilmemiş değişiklikler var.").arg(documentName));
    box.setInformativeText(QStringLiteral("Değişiklikler kaydedilsin mi?"));
    QPushButton* save = box.addButton(QStringLiteral("Kaydet"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Kaydetme"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedChoice::Save;
    if (box.clickedButton() == discard)
        return UnsavedChoice::Discard;
    return UnsavedChoice::Cancel;
}

void showErrorWithDialog(QWidget* parent, const QString& message) {
    QMessageBox::warning(parent, QStringLiteral("Rapor tasarımcısı"), message);
}

} // namespace

DesignerPrompts completedPrompts(DesignerPrompts prompts) {
    if (!prompts.askSaveFileName)
        prompts.askSaveFileName = askFileNameWithDialog;
    if (!prompts.askUnsavedChanges)
        prompts.askUnsavedChanges = askUnsavedWithDialog;
    if (!prompts.showError)
        prompts.showError = showErrorWithDialog;
    return prompts;
}

QString withTemplateExtension(const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + u'.' + kTemplateExtension.toString();
}

QString documentDisplayName(const DesignDocument& document) {
    if (document.fileName().isEmpty())
        return QStringLiteral("Yeni rapor");
    return QFileInfo(document.fileName()).fileName();
}

bool saveDocument(DesignDocument& document, const DesignerPrompts& given, QWidget* parent,
                  bool askForName, const QString& suggestion) {
    const DesignerPrompts prompts = completedPrompts(given);
    QString fileName = document.fileName();
    if (fileName.isEmpty() || askForName) {
        const QString offered = fileName.isEmpty() ? suggestion : fileName;
        fileName = withTemplateExtension(prompts.askSaveFileName(parent, offered));
        if (fileName.isEmpty())
            return false;
    }
    const SaveResult result = saveTemplate(document.definition(), fileName);
    if (!result.ok) {
        prompts.showError(parent, QStringLiteral("Şablon kaydedilemedi. Önceki dosya olduğu gibi "
                                                 "duruyor.\n\n%1")
                                      .arg(result.error));
        return false;
    }
    document.setFileName(fileName);
    document.markSaved();
    if (!result.warnings.isEmpty())
        prompts.showError(parent, QStringLiteral("Şablon kaydedildi, ancak bazı metinler "
                                                 "dosyaya olduğu gibi yazılamadı:\n\n%1")
                                      .arg(result.warnings.join(u'\n')));
    return true;
}

bool confirmClose(DesignDocument& document, const DesignerPrompts& given, QWidget* parent,
                  const QString& suggestion) {
    if (!document.isModified())
        return true;
    const DesignerPrompts prompts = completedPrompts(given);
    switch (prompts.askUnsavedChanges(parent, documentDisplayName(document))) {
    case UnsavedChoice::Save:
        return saveDocument(document, prompts, parent, false, suggestion);
    case UnsavedChoice::Discard:
        return true;
    case UnsavedChoice::Cancel:
        return false;
    }
    return false;
}

} // namespace report::designer
