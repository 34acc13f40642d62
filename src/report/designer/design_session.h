#pragma once

#include "report/designer/design_document.h"

#include <QString>

#include <functional>

class QWidget;

namespace report::designer {

enum class UnsavedChoice { Save, Discard, Cancel };

// The questions the designer asks. Any member left empty is asked with the standard dialog;
// tests put their own answers here.
struct DesignerPrompts {
    // Where to save; an empty answer cancels. `suggestion` is the current or proposed file.
    std::function<QString(QWidget* parent, const QString& suggestion)> askSaveFileName;
    // Closing with unsaved changes: Kaydet / Kaydetme / İptal.
    std::function<UnsavedChoice(QWidget* parent, const QString& documentName)> askUnsavedChanges;
    std::function<void(QWidget* parent, const QString& message)> showError;
};

// The prompts with every empty member filled by the standard dialog.
DesignerPrompts completedPrompts(DesignerPrompts prompts);

// Adds the template extension ".fr3" to a name that has no extension.
QString withTemplateExtension(const QString& fileName);

// The name the document shows in titles and questions: the file's name, or "Yeni rapor".
QString documentDisplayName(const DesignDocument& document);

// Saves to the document's file, or asks for one when it has none or `askForName` is set.
// Writing is atomic (the previous file stays intact on failure and is kept as NAME.bak).
// Returns whether the document was saved; failures are shown through `showError`.
bool saveDocument(DesignDocument& document, const DesignerPrompts& prompts, QWidget* parent,
                  bool askForName, const QString& suggestion = {});

// Whether the designer may close: asks about unsaved changes and saves when told to.
bool confirmClose(DesignDocument& document, const DesignerPrompts& prompts, QWidget* parent,
                  const QString& suggestion = {});

} // namespace report::designer
