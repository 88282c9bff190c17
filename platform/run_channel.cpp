/*
 * Carries frames over a socket descriptor. Each frame is an 8-byte header, made of the kind and
 * the payload size as native uint32 values, followed by the payload. Window messages and numbers
 * are packed into payloads as fixed-width fields. RunChannelClient installs handlers that forward
 * window messages, error boxes and temporary-file news to the shell. Ask writes a request and
 * waits for an Answer frame holding one number, while Tell only writes. Both hold request_mutex_,
 * so a request and its answer never interleave with another thread's frames, and any failure of
 * the channel ends the process with kShellGoneStatus.
 */
#include "platform/run_channel.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

// No request of ours comes near this; a larger header means a broken stream.
constexpr std::uint32_t kMaxPayload = 1u << 20;

// The run host ends with this status when its shell has gone.
constexpr int kShellGoneStatus = 3;

// MSG_NOSIGNAL makes a write to a closed peer fail with EPIPE instead of raising SIGPIPE. The loop
// carries on after partial writes.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = send(fd, data, size, MSG_NOSIGNAL);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool ReadAll(int fd, char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t got = read(fd, data, size);
    if (got < 0 && errno == EINTR) continue;
    // A return of 0 means the stream ended before `size` bytes came, so a truncated frame reads as
    // Ended.
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// Fields go in native byte order and width, so both ends must share them.
template <typename T>
void Append(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

template <typename T>
bool Take(std::string_view& in, T& value) {
  // When too few bytes remain, `in` is left untouched.
  if (in.size() < sizeof(T)) return false;
  std::memcpy(&value, in.data(), sizeof(T));
  in.remove_prefix(sizeof(T));
  return true;
}

}  // namespace

bool WriteRunFrame(int fd, const RunFrame& frame) {
  // A payload that is too large is refused before anything is written, so half a frame never goes
  // out.
  if (frame.payload.size() > kMaxPayload) return false;
  std::string bytes;
  Append(bytes, static_cast<std::uint32_t>(frame.kind));
  Append(bytes, static_cast<std::uint32_t>(frame.payload.size()));
  bytes += frame.payload;
  return WriteAll(fd, bytes.data(), bytes.size());
}

RunFrameRead ReadRunFrame(int fd, RunFrame& frame) {
  char header[8];
  if (!ReadAll(fd, header, sizeof header)) return RunFrameRead::Ended;
  std::uint32_t kind;
  std::uint32_t size;
  std::memcpy(&kind, header, 4);
  std::memcpy(&size, header + 4, 4);
  // The header is checked before anything is allocated. A size of 0xFFFFFFFF gives Malformed
  // instead of a 4 GiB buffer.
  if (kind < 1 || kind > 6 || size > kMaxPayload) return RunFrameRead::Malformed;
  frame.kind = static_cast<RunFrameKind>(kind);
  frame.payload.assign(size, '\0');
  return ReadAll(fd, frame.payload.data(), size) ? RunFrameRead::Frame : RunFrameRead::Ended;
}

RunFrame EncodeWindowMessage(const WindowMessageRequest& request) {
  RunFrame frame{RunFrameKind::WindowMessage, {}};
  Append(frame.payload, request.message);
  // The widths are fixed at 64 bits, so the layout does not depend on the pointer size.
  Append(frame.payload, static_cast<std::uint64_t>(request.wparam));
  Append(frame.payload, static_cast<std::int64_t>(request.lparam));
  frame.payload += request.class_name;
  return frame;
}

std::optional<WindowMessageRequest> DecodeWindowMessage(const RunFrame& frame) {
  if (frame.kind != RunFrameKind::WindowMessage) return std::nullopt;
  std::string_view in(frame.payload);
  WindowMessageRequest request;
  std::uint64_t wparam;
  std::int64_t lparam;
  if (!Take(in, request.message) || !Take(in, wparam) || !Take(in, lparam)) return std::nullopt;
  request.wparam = static_cast<std::uintptr_t>(wparam);
  request.lparam = static_cast<std::intptr_t>(lparam);
  // The class name takes the rest of the payload with no length field, so an empty name decodes
  // too.
  request.class_name = std::string(in);
  return request;
}

RunFrame EncodeNumber(RunFrameKind kind, std::int64_t value) {
  RunFrame frame{kind, {}};
  Append(frame.payload, value);
  return frame;
}

std::optional<std::int64_t> DecodeNumber(const RunFrame& frame) {
  std::string_view in(frame.payload);
  std::int64_t value;
  // The kind is not checked. Exactly 8 bytes are required, and anything after them is refused, so
  // a decoded number encodes back to the same payload.
  if (!Take(in, value) || !in.empty()) return std::nullopt;
  return value;
}

RunChannelClient::RunChannelClient(int fd) : fd_(fd) {
  // The descriptor came over an exec; no program this process starts may
  // hold the channel in its turn.
  fcntl(fd_, F_SETFD, FD_CLOEXEC);
}

RunChannelClient::~RunChannelClient() {
  // The previous handlers are restored and the windows unregistered before close, because their
  // lambdas capture `this`.
  if (replaced_box_handler_) SetMessageBoxHandler(*replaced_box_handler_);
  if (replaced_temporary_handler_) SetTemporaryFileHandler(*replaced_temporary_handler_);
  for (WindowHandle window : windows_) UnregisterWindow(window);
  close(fd_);
}

void RunChannelClient::ProxyWindow(const std::string& class_name) {
  windows_.push_back(RegisterWindow(
      class_name, [this, class_name](std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
        return static_cast<std::intptr_t>(Ask(EncodeWindowMessage({class_name, message, wparam, lparam})));
      }));
}

void RunChannelClient::ForwardErrorBoxes() {
  replaced_box_handler_ = SetMessageBoxHandler([this](const std::string& text) {
    Ask(RunFrame{RunFrameKind::ErrorBox, text});
  });
}

void RunChannelClient::ForwardTemporaryFiles() {
  replaced_temporary_handler_ = SetTemporaryFileHandler([this](const std::string& path, bool made) {
    // The shell's current folder is not the run's.
    std::error_code ignored;
    // On failure, absolute with an error_code yields an empty path, and that is what is sent.
    Tell(RunFrame{made ? RunFrameKind::TemporaryMade : RunFrameKind::TemporaryGone,
                  std::filesystem::absolute(path, ignored).string()});
  });
}

void RunChannelClient::ReportEntryReturned(int result) {
  Tell(EncodeNumber(RunFrameKind::EntryReturned, result));
}

// Written before the caller goes on, so that news of a file to be made
// reaches the shell even when the run is ended right after.
void RunChannelClient::Tell(const RunFrame& news) {
  std::lock_guard lock(request_mutex_);
  // _Exit ends the process without running destructors or atexit handlers.
  if (!WriteRunFrame(fd_, news)) std::_Exit(kShellGoneStatus);
}

std::int64_t RunChannelClient::Ask(const RunFrame& request) {
  std::lock_guard lock(request_mutex_);
  RunFrame answer;
  if (WriteRunFrame(fd_, request) && ReadRunFrame(fd_, answer) == RunFrameRead::Frame &&
      answer.kind == RunFrameKind::Answer) {
    // An answer of the wrong kind, or with a payload that is not 8 bytes, also ends the process.
    if (const auto value = DecodeNumber(answer)) return *value;
  }
  std::_Exit(kShellGoneStatus);
}

}  // namespace platform
