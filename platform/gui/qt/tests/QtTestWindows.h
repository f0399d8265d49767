// The Qt window that shows a form, found among the top-level widgets by the form's name.
#pragma once

#include <QApplication>
#include <QWidget>

#include "gui/Forms.h"

inline QWidget* WindowOf(const gui::TForm& f) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QString::fromStdString(f.Name())) return w;
  return nullptr;
}
