// Runs of the open calculation as the main window sees them: the Run button
// that turns into the Abort button, and the end of a run, whose report is
// shown and recorded in the project.
#include <QDateTime>
#include <QFile>

#include "shell/model/calculation.h"
#include "shell/model/project.h"
#include "shell/model/strings.h"
#include "shell/model/threaded_launch.h"
#include "shell/windows/action_link.h"
#include "shell/windows/image_list.h"
#include "shell/windows/main_window.h"
#include "shell/windows/report_window.h"
#include "shell/windows/run_names.h"

// A run that does not start leaves the Run button as it was before; the
// model makes, enters and removes the run's folder.
void TWMain::CalcRunExecute() {
  ShowRunState(true);
  FCalculation->OnCalculationEnd = [this](TThreadedLaunch* sender) { CalcFinished(sender); };
  try {
    FCalculation->Run(FProject->RunsBase());
  } catch (...) {
    ShowRunState(false);
    throw;
  }
  if (!FCalculation->IsRunning()) ShowRunState(false);
}

void TWMain::CalcAbortExecute() {
  ShowRunState(false);
  ProgressEnd();
  if (FCalculation != nullptr) FCalculation->Abort();
}

// A run that failed before its end message leaves no gauge behind. Its
// folder is kept with its report, which is shown and recorded.
void TWMain::CalcFinished(TThreadedLaunch* sender) {
  ShowRunState(false);
  ProgressEnd();
  const QString folder = sender->RunFolder();
  const QString report_file = folder + '/' + LoadStr(StringId::ReportFile);
  if (!QFile::exists(report_file)) return;
  const QString caption = ReportCaption(QDateTime::currentDateTime());
  auto* report = new TWReport(mdiArea);
  report->setWindowTitle(caption);
  report->Navigate(report_file);
  FProject->AddReport(caption, folder);
  RefreshProjectTree();
}

// While a calculation runs, the Run button is the Abort button and no other
// method can be chosen.
void TWMain::ShowRunState(bool running) {
  bbRunCalculationLink->SetAction(running ? CalcAbort : CalcRun);
  bbRunCalculation->setIcon(LoadGlyph(running ? "btn_Abort" : "btn_Run"));
  bbRunCalculation->repaint();
  cbMethods->setEnabled(!running);
}
