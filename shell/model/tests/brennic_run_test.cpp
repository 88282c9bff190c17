// Runs of the method library delivered with the system, through the run host,
// from the staged program folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "model_test_support.h"
#include "platform/library.h"
#include "shell/model/tests/brennic_block.h"

namespace {

// The processes this test process has started and not yet reaped.
int ChildProcesses() {
  // Counts each process whose parent is this test process, read from its "/proc/<pid>/stat" line;
  // a child that has ended but has not been reaped still has that line, so it still counts.
  int children = 0;
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
    std::ifstream stat(("/proc/" + entry + "/stat").toStdString());
    std::string pid, name, state;
    pid_t parent = 0;
    // The line starts with pid, command, state and parent pid. A non-process entry either has no
    // stat file, so the read fails, or names this process, whose parent is not itself.
    if (stat >> pid >> name >> state >> parent && parent == getpid()) ++children;
  }
  return children;
}

class BrennicRun : public RunTest {
 protected:
  BrennicRun() {
    // The staged folder is where "libBrennic.so" and the run host are looked up; the destructor
    // clears it so later tests start without it.
    platform::SetProgramFolder(WB_STAGE_DIR);
    calculation_->SetMethod("MC", "Метод", "", "", "", "libBrennic.so");
  }
  ~BrennicRun() override { platform::SetProgramFolder(""); }
};

TEST_F(BrennicRun, ARunReportsItsProgressAndLeavesItsReport) {
  SetBlock(*calculation_, BrennicBlock(20, 2));
  calculation_->SetDataSet("/d/a.sds");
  calculation_->Run();
  ASSERT_TRUE(WaitUntil([&] { return ends_ > 0; }));
  EXPECT_EQ(ends_, 1);
  // The end handler in RunTest finds neither "DataSets.dat" nor "Parameters.dat": both are gone
  // before the end is handled.
  EXPECT_FALSE(exchangeFilesAtEnd_);
  EXPECT_TRUE(onGuiThread_);
  // Begin (K·M = 40, step 2), twenty steps, end.
  ASSERT_EQ(messages_.size(), 22u);
  EXPECT_EQ(messages_.front(), (std::array<std::intptr_t, 3>{0x400, 40, 2}));
  EXPECT_EQ(messages_.back(), (std::array<std::intptr_t, 3>{0x402, 0, 0}));
  EXPECT_TRUE(ReadBytes("index.html").contains("</html>"));
  EXPECT_TRUE(prompt_.errors.isEmpty());
}

TEST_F(BrennicRun, WithoutParametersTheMethodsOwnBoxIsShownAndNoReportIsLeft) {
  calculation_->Run();
  ASSERT_TRUE(WaitUntil([&] { return ends_ > 0; }));
  // With no block set, the library finds no "Parameters.dat" and shows its own error box, which
  // reaches the scripted prompt on this thread.
  EXPECT_EQ(prompt_.errors, QStringList({"Cannot open file Parameters.dat"}));
  EXPECT_EQ(prompt_.errorThreads.front(), QThread::currentThread());
  EXPECT_FALSE(QFile::exists("index.html"));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(BrennicRun, AnAbortedRunLeavesNothingBehindAndTheNextRunCompletes) {
  SetBlock(*calculation_, BrennicBlock(20000, 100));  // seconds of work after its begin message
  calculation_->SetDataSet("/d/a.sds");
  calculation_->Run();
  ASSERT_TRUE(WaitUntil([&] { return !messages_.empty(); }));
  // While the library works, the run host is this process's only child.
  EXPECT_EQ(ChildProcesses(), 1);
  calculation_->Abort();
  EXPECT_EQ(ChildProcesses(), 0);  // gone and reaped when Abort returns
  EXPECT_FALSE(IsLoaded(platform::LibraryPath("libBrennic.so")));
  EXPECT_FALSE(calculation_->IsRunning());
  EXPECT_FALSE(QFile::exists(folder_.File("Parameters.dat")));
  EXPECT_FALSE(QFile::exists(folder_.File("DataSets.dat")));
  EXPECT_EQ(QDir::currentPath(), QDir(WB_STAGE_DIR).canonicalPath());
  const std::size_t seen = messages_.size();
  // Progress and end queued by the aborted run before Abort returned are delivered now, so any
  // that were not dropped would change the counts below.
  DeliverQueuedEvents();
  EXPECT_EQ(messages_.size(), seen);
  EXPECT_EQ(ends_, 0);
  EXPECT_TRUE(prompt_.errors.isEmpty());

  // Abort made the staged folder current again, so the next run is moved back into the scratch
  // folder, where "index.html" is checked.
  QDir::setCurrent(folder_.Path());
  SetBlock(*calculation_, BrennicBlock(20, 1));
  calculation_->Run();
  ASSERT_TRUE(WaitUntil([&] { return ends_ > 0; }));
  EXPECT_TRUE(QFile::exists("index.html"));
}

}  // namespace
