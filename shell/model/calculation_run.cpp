// The run of the method's calculation library: its start, its end on the GUI
// thread and its abort.
#include <QDateTime>
#include <QDir>
#include <QScopeGuard>
#include <memory>
#include <utility>

#include "platform/exceptions.h"
#include "platform/program_folder.h"
#include "platform/system_time.h"
#include "shell/model/calculation.h"
#include "shell/model/run_folder.h"
#include "shell/model/strings.h"
#include "shell/model/threaded_launch.h"

namespace {

// The launch's own texts are not shown: a start that fails has one text.
TThreadedLaunch* NewLaunch(const QString& calcProgramDll, const QByteArray& parameters) {
  try {
    return new TThreadedLaunch(calcProgramDll, parameters);
  } catch (const Exception&) {
    throw Exception(LoadStdStr(StringId::CalcProgramFailed));
  }
}

void MakeProgramFolderCurrent() { QDir::setCurrent(QString::fromStdString(platform::ProgramFolder())); }

}  // namespace

void TCalculation::Run() {
  RefuseWhileRunning("Расчет уже выполняется !");
  if (HasCalcProgram()) {
    TThreadedLaunch* launch;
    try {
      WriteExchangeFiles();
      launch = NewLaunch(FCalcProgramDll, FParameters);
    } catch (...) {
      DeleteExchangeFiles(QDir::currentPath());
      throw;
    }
    launch->OnTerminate = [this](TThreadedLaunch* sender) { ThreadTerminate(sender); };
    FLaunch = launch;
    launch->Start();
  }
  FRunTime = platform::NowDateTime();
}

void TCalculation::Run(const QString& base) {
  RefuseWhileRunning("Расчет уже выполняется !");
  std::unique_ptr<RunFolder> folder;
  // Unless the run goes on in its folder, the folder goes when empty and the
  // program folder is current again, however the start ended.
  const auto unlessRunning = qScopeGuard([&] {
    if (FRunFolder) return;
    if (folder) folder->RemoveIfEmpty();
    MakeProgramFolderCurrent();
  });
  folder = std::make_unique<RunFolder>(RunFolder::Make(base, QDateTime::currentDateTime()));
  Run();
  if (IsRunning()) FRunFolder = std::move(folder);
}

void TCalculation::ThreadTerminate(TThreadedLaunch* sender) {
  // The run folder the run was started in, whatever is current now.
  DeleteExchangeFiles(sender->RunFolder());
  FLaunch = nullptr;
  // One that the run left empty (it failed before writing anything) would
  // only pile up under "Reports/".
  if (const std::unique_ptr<RunFolder> folder = std::move(FRunFolder)) {
    folder->RemoveIfEmpty();
    MakeProgramFolderCurrent();
  }
  if (OnCalculationEnd) OnCalculationEnd(sender);
}

void TCalculation::Abort() {
  if (!FLaunch) return;
  TThreadedLaunch* launch = std::exchange(FLaunch, nullptr);
  launch->Abort();
  DeleteExchangeFiles(launch->RunFolder());
  // Nothing of an aborted run stays. No report is recorded for it, so one
  // that it finished before the abort took effect would lie where the program
  // cannot reach it, with whatever else the run wrote there.
  if (const std::unique_ptr<RunFolder> folder = std::move(FRunFolder)) folder->Remove(true);
  MakeProgramFolderCurrent();
}
