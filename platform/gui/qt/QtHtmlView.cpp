// The HTML view of the Qt back-end: Qt's rich-text browser over local files.
#include <QTextBrowser>
#include <QUrl>

#include "QtWidgets.h"

namespace gui::qt {

QWidget* CreateHtmlView(QWidget* parent) {
  auto* b = new QTextBrowser(parent);
  // Pages are local files: a link to another local page or a place on this one is followed; a
  // link elsewhere is not (the browser would show an empty page), nothing is fetched from a
  // network.
  b->setOpenExternalLinks(false);
  b->setOpenLinks(false);
  QObject::connect(b, &QTextBrowser::anchorClicked, b, [b](const QUrl& link) {
    const QUrl target = b->source().resolved(link);
    if (target.isLocalFile()) b->setSource(target);
  });
  return b;
}

void ShowHtmlFile(QWidget& view, const std::string& fileName) {
  auto* b = qobject_cast<QTextBrowser*>(&view);
  if (!b) return;
  if (fileName.empty())
    b->clear();
  else
    b->setSource(QUrl::fromLocalFile(QString::fromStdString(fileName)));
}

}  // namespace gui::qt
