#include "QtPrintDialogs.h"
#include "QtText.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include <cstdio>
#include <memory>

#include "PaintCanvas.h"
#include "QtBackend.h"
#include "QtCanvas.h"
#include "QtView.h"
#include "gui/Translation.h"

namespace gui::qt {

QPrinter& SetupQtPrinter();  // QtBackend.cpp: the printer the print dialogs set up

namespace {

bool SaveImage(const QImage& image, const std::string& pngPath) {
  const std::string temp = pngPath + ".tmp";
  if (image.isNull() || !image.save(Q(temp), "PNG")) return false;
  if (std::rename(temp.c_str(), pngPath.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

QImage GrabOffscreen(QWidget& w) {
  w.setAttribute(Qt::WA_DontShowOnScreen, true);
  w.show();
  QApplication::processEvents();
  QImage image = w.grab().toImage();
  w.hide();
  return image;
}

// ---------------------------------------------------------------- printer set-up

// The panel's window stands to the right of everything above the dialog's buttons while the
// dialog lives, and becomes the form's own window again afterwards.
class TPanelInDialog {
 public:
  TPanelInDialog(QDialog& dialog, TForm* panel) {
    if (!panel) return;
    panel->Create();
    auto* view = dynamic_cast<TQtFormView*>(&panel->EnsureView());
    auto* box = qobject_cast<QBoxLayout*>(dialog.layout());
    if (!view || !box || box->count() < 1) return;
    view->EnsureBuilt();
    FWindow = &view->Window();
    FFlags = FWindow->windowFlags();
    const QSize size(panel->ClientWidth(), panel->ClientHeight());
    FWindow->setParent(&dialog, Qt::Widget);
    FWindow->setFixedSize(size);
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    while (box->count() > 1) left->addItem(box->takeAt(0));
    row->addLayout(left, 1);
    row->addWidget(FWindow, 0, Qt::AlignTop);
    box->insertLayout(0, row);
    FWindow->show();
  }
  ~TPanelInDialog() {
    if (!FWindow) return;
    FWindow->hide();
    FWindow->setMinimumSize(0, 0);
    FWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    FWindow->setParent(nullptr, FFlags);
  }
  TPanelInDialog(const TPanelInDialog&) = delete;
  TPanelInDialog& operator=(const TPanelInDialog&) = delete;

 private:
  QWidget* FWindow = nullptr;
  Qt::WindowFlags FFlags;
};

void SetUpPrinterDialog(QPrintDialog& d, const TPrinterSetupRequest& r) {
  d.setOption(QAbstractPrintDialog::PrintPageRange, false);
  d.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
  if (!r.Title.empty()) d.setWindowTitle(Q(r.Title));
  // The set-up confirms a choice; it prints nothing.
  if (auto* buttons = d.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(Q(Translate("OK")));
}

bool RunPrinterSetup(const TPrinterSetupRequest& r) {
  QPrintDialog d(&SetupQtPrinter(), QApplication::activeWindow());
  SetUpPrinterDialog(d, r);
  TPanelInDialog panel(d, r.Panel);
  return d.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------- preview and PDF

class TPainterTarget final : public IPageTarget {
 public:
  TPainterTarget(QPagedPaintDevice& device, QPainter& painter, TRect bounds, int ppi)
      : FDevice(device), FCanvas(painter, bounds), FPpi(ppi) {}
  TCanvas& Canvas() override { return FCanvas; }
  int PixelsPerInch() const override { return FPpi; }
  void NewPage() override { FDevice.newPage(); }
  void NewPage(TPageOrientation orientation) override {
    FDevice.setPageOrientation(orientation == TPageOrientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    FDevice.newPage();
    const QRect page = FDevice.pageLayout().paintRectPixels(FPpi);
    FCanvas.SetBounds(TRect{0, 0, page.width(), page.height()});
  }

 private:
  QPagedPaintDevice& FDevice;
  TQtCanvas FCanvas;
  int FPpi;
};

void PaintOnPrinter(const TPreviewRequest& r, QPrinter& printer) {
  // Pages the document turns leave the printer turned; each painting starts as it was set up.
  const QPageLayout::Orientation setUp = printer.pageLayout().orientation();
  QPainter painter;
  if (!painter.begin(&printer)) return;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  TPainterTarget target(printer, painter, TRect{0, 0, page.width(), page.height()}, printer.resolution());
  try {
    r.Paint(target);
  } catch (...) {
    painter.end();
    printer.setPageOrientation(setUp);
    throw;
  }
  painter.end();
  printer.setPageOrientation(setUp);
}

class TPdfTarget final : public IPageTarget {
 public:
  TPdfTarget(const std::string& path, const TPreviewRequest& r) : FSurface(path, r.PageWidthMm, r.PageHeightMm, 300) {}
  TCanvas& Canvas() override { return FSurface.Canvas(); }
  int PixelsPerInch() const override { return FSurface.PixelsPerInch(); }
  void NewPage() override { FSurface.NewPage(); }
  void NewPage(TPageOrientation orientation) override { FSurface.NewPage(orientation); }
  bool Finish() { return FSurface.Finish(); }

 private:
  TPdfSurface FSurface;
};

// The preview window: the document on the request's paper, with a button that saves it as PDF.
class TPreviewWindow {
 public:
  explicit TPreviewWindow(const TPreviewRequest& r) : FRequest(r), FPrinter(QPrinter::HighResolution) {
    // Printing from the window goes to the printer the set-up chose.
    if (const QString name = SetupQtPrinter().printerName(); !name.isEmpty()) FPrinter.setPrinterName(name);
    FPrinter.setPageSize(QPageSize(QSizeF(r.PageWidthMm, r.PageHeightMm), QPageSize::Millimeter));
    FPrinter.setFullPage(true);
    FPrinter.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    FPrinter.setDocName(Q(r.Title));
    FDialog = std::make_unique<QPrintPreviewDialog>(&FPrinter, QApplication::activeWindow());
    FDialog->setWindowTitle(Q(r.Title));
    QObject::connect(FDialog.get(), &QPrintPreviewDialog::paintRequested, [this](QPrinter* p) { Paint(*p); });
    if (auto* bar = FDialog->findChild<QToolBar*>()) {
      bar->addSeparator();
      QAction* pdf = bar->addAction(Q(Translate("Save as PDF...")));
      pdf->setObjectName("actSavePdf");
      QObject::connect(pdf, &QAction::triggered, [this] { SavePdf(); });
    }
  }
  QPrintPreviewDialog& Dialog() { return *FDialog; }
  void FitToWidth() {
    if (auto* w = FDialog->findChild<QPrintPreviewWidget*>()) {
      w->updatePreview();
      w->fitToWidth();
    }
  }

 private:
  void Paint(QPrinter& p) {
    try {
      PaintOnPrinter(FRequest, p);
    } catch (const std::exception& e) {
      QMessageBox::critical(FDialog.get(), Q(FRequest.Title), QString::fromStdString(e.what()));
    }
  }
  void SavePdf() {
    QFileDialog d(FDialog.get(), Q(Translate("Save as PDF")));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilter("PDF (*.pdf)");
    const QFileInfo offered(Q(PdfSuggestion(FRequest)));
    d.setDirectory(offered.absolutePath());
    d.selectFile(offered.fileName());
    FitFileDialog(d);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
    QString path = d.selectedFiles().front();
    if (path.isEmpty()) return;
    if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
    if (!SavePreviewPdf(FRequest, path.toStdString()))
      QMessageBox::critical(FDialog.get(), Q(FRequest.Title),
                            Q(Translate("The file cannot be written: ")) + QDir::toNativeSeparators(path));
  }

  const TPreviewRequest& FRequest;
  QPrinter FPrinter;
  std::unique_ptr<QPrintPreviewDialog> FDialog;
};

// Room for a whole page at the screen's resolution (with the tool bar above it), as far as the
// screen's free area allows, in the middle of it.
QRect PageSizedGeometry(const TPreviewRequest& r, const QWidget& near) {
  QScreen* screen = near.screen() ? near.screen() : QGuiApplication::primaryScreen();
  if (!screen) return QRect(0, 0, 850, 1100);
  const QRect room = screen->availableGeometry();
  const QSize page(int(r.PageWidthMm / 25.4 * screen->logicalDotsPerInchX()) + 40,
                   int(r.PageHeightMm / 25.4 * screen->logicalDotsPerInchY()) + 80);
  QRect g(QPoint(0, 0), page.boundedTo(room.size()));
  g.moveCenter(room.center());
  return g;
}

void RunPreview(const TPreviewRequest& r) {
  TPreviewWindow window(r);
  // Where no window manager takes up the maximised state, the window keeps the size it was given:
  // the dialog's own would be a strip.
  window.Dialog().setGeometry(PageSizedGeometry(r, window.Dialog()));
  window.Dialog().setWindowState(Qt::WindowMaximized);
  // Zoom to the page width once the window has its size.
  QTimer::singleShot(0, &window.Dialog(), [&window] { window.FitToWidth(); });
  window.Dialog().exec();
}

// ---------------------------------------------------------------- folder choice

// A folder browser in which a path that does not exist yet may be typed and confirmed.
class TFolderDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  QString Typed;

 protected:
  void accept() override {
    const QStringList files = selectedFiles();
    if (!files.isEmpty() && !files.first().isEmpty() && !QFileInfo::exists(files.first())) {
      Typed = files.first();
      QDialog::accept();
      return;
    }
    QFileDialog::accept();
  }
};

bool RunFolderChoice(const std::string& title, std::string& folder) {
  TFolderDialog d(QApplication::activeWindow(), Q(title), Q(folder));
  d.setFileMode(QFileDialog::Directory);
  d.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  if (d.exec() != QDialog::Accepted) return false;
  const QString chosen = !d.Typed.isEmpty() ? d.Typed : d.selectedFiles().value(0);
  if (chosen.isEmpty()) return false;
  folder = chosen.toStdString();
  return true;
}

}  // namespace

void InstallPrintDialogs() {
  SetPrinterSetupRoutine(&RunPrinterSetup);
  SetPrintPreviewRoutine(&RunPreview);
  SetFolderChoiceRoutine(&RunFolderChoice);
}

bool SavePrinterSetupImage(const TPrinterSetupRequest& request, const std::string& pngPath) {
  Initialise();
  QPrintDialog d(&SetupQtPrinter());
  SetUpPrinterDialog(d, request);
  TPanelInDialog panel(d, request.Panel);
  return SaveImage(GrabOffscreen(d), pngPath);
}

bool SavePrintPreviewImage(const TPreviewRequest& request, const std::string& pngPath, int width, int height) {
  Initialise();
  TPreviewWindow window(request);
  QDialog& d = window.Dialog();
  d.resize(width, height);
  d.setAttribute(Qt::WA_DontShowOnScreen, true);
  d.show();
  QApplication::processEvents();
  window.FitToWidth();
  QApplication::processEvents();
  const QImage image = d.grab().toImage();
  d.hide();
  return SaveImage(image, pngPath);
}

bool SavePreviewPdf(const TPreviewRequest& request, const std::string& pdfPath) {
  if (!request.Paint) return false;
  Initialise();
  TPdfTarget target(pdfPath, request);
  request.Paint(target);
  return target.Finish();
}

std::string PdfSuggestion(const TPreviewRequest& request) {
  // Never the folder the program happened to be started in.
  const QString folder =
      !request.Folder.empty() && QDir(Q(request.Folder)).exists() ? Q(request.Folder) : QDir::homePath();
  QString name = Q(request.Title + ".pdf");
  name.replace('/', '_');
  return QDir(folder).filePath(name).toStdString();
}

}  // namespace gui::qt
