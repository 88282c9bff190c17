/*
 * Tests the run host's end of the channel against a test thread that plays the shell. Broken or
 * foreign byte streams must yield no frame, and payloads of the wrong size must not decode. Window
 * messages and error boxes go out as requests, and the process waits for each answer. The entry's
 * result is reported after them. Once the client is destroyed, the window and the error box act as
 * the process's own again. A client whose shell end is closed ends its process.
 */
#include "platform/run_channel.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

using platform::RunFrame;
using platform::RunFrameKind;

// One connected pair of stream sockets; [0] is the shell's end.
struct SocketPair {
  int fd[2];
  SocketPair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fd), 0); }
  ~SocketPair() {
    for (int f : fd) {
      if (f >= 0) close(f);
    }
  }
  // Sets the slot to -1 so the destructor leaves alone a descriptor that has been closed or handed
  // to a client.
  int Release(int i) { return std::exchange(fd[i], -1); }
};

// A stream cut by the writer's end has ended; what no frame is, is told apart.
TEST(RunChannel, BrokenStreamsGiveNoFrame) {
  const struct {
    std::string bytes;
    platform::RunFrameRead read;
  } streams[] = {
      {std::string("\x09\0\0\0\0\0\0\0", 8), platform::RunFrameRead::Malformed},    // an unknown kind
      {std::string("\x04\0\0\0\0\0\0\x40", 8), platform::RunFrameRead::Malformed},  // over the limit
      {std::string("\x04\0\0\0\x08\0\0\0\x01\x02", 10), platform::RunFrameRead::Ended},
      {"", platform::RunFrameRead::Ended},
  };
  for (const auto& stream : streams) {
    SocketPair pair;
    ASSERT_EQ(write(pair.fd[1], stream.bytes.data(), stream.bytes.size()),
              static_cast<ssize_t>(stream.bytes.size()));
    // Closing the writer's end gives the reader an end of stream instead of leaving it blocked for
    // more bytes.
    close(pair.Release(1));
    RunFrame frame;
    EXPECT_EQ(platform::ReadRunFrame(pair.fd[0], frame), stream.read);
  }
  EXPECT_FALSE(platform::DecodeNumber(RunFrame{RunFrameKind::Answer, "short"}));
  EXPECT_FALSE(platform::DecodeWindowMessage(RunFrame{RunFrameKind::Answer, std::string(20, 'x')}));
}

// The test plays the shell: it answers each window message with wparam + lparam.
TEST(RunChannel, TheRunHostsWindowMessagesAndErrorBoxesAreAnsweredByTheShell) {
  SocketPair pair;
  std::vector<std::string> boxes;
  std::int64_t returned = -1;
  std::thread shell([&] {
    RunFrame frame;
    // The loop stops only when the stream ends, once the client below is destroyed. Without that,
    // the join would wait for ever.
    while (platform::ReadRunFrame(pair.fd[0], frame) == platform::RunFrameRead::Frame) {
      std::int64_t answer = 0;
      if (frame.kind == RunFrameKind::EntryReturned) {
        returned = platform::DecodeNumber(frame).value_or(-2);
        // No answer is written here: the entry's result is reported, not asked.
        continue;
      }
      if (frame.kind == RunFrameKind::ErrorBox) boxes.push_back(frame.payload);
      if (auto message = platform::DecodeWindowMessage(frame)) {
        EXPECT_EQ(message->class_name, "TWMain");
        answer = static_cast<std::int64_t>(message->wparam) + message->lparam;
      }
      // Every request is answered, so the client's wait returns. An error box gets 0.
      platform::WriteRunFrame(pair.fd[0], platform::EncodeNumber(RunFrameKind::Answer, answer));
    }
  });
  {
    platform::RunChannelClient client(pair.Release(1));
    client.ProxyWindow("TWMain");
    client.ForwardErrorBoxes();
    auto window = platform::FindWindowByClass("TWMain");
    ASSERT_NE(window, nullptr);
    // The shell's sum, 1000 + (-50) = 950, comes back as the message's result.
    EXPECT_EQ(platform::SendWindowMessage(window, 0x400, 1000, -50), 950);
    platform::ShowErrorBox("Cannot open file Parameters.dat");
    client.ReportEntryReturned(1);
  }
  shell.join();
  EXPECT_EQ(boxes, std::vector<std::string>{"Cannot open file Parameters.dat"});
  EXPECT_EQ(returned, 1);
  // The client has gone: the window and the error box are the process's own again.
  EXPECT_EQ(platform::FindWindowByClass("TWMain"), nullptr);
  testing::internal::CaptureStderr();
  platform::ShowErrorBox("x");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "x\n");
}

TEST(RunChannelDeathTest, ARunHostWhoseShellHasGoneEnds) {
  // With the shell's end closed, the forwarded error box gets no answer, and the client ends the
  // process with code 3.
  EXPECT_EXIT(
      {
        SocketPair pair;
        close(pair.Release(0));
        platform::RunChannelClient client(pair.Release(1));
        client.ForwardErrorBoxes();
        platform::ShowErrorBox("nobody reads this");
      },
      testing::ExitedWithCode(3), "");
}

}  // namespace
