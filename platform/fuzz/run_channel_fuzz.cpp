// The run channel's frame and message readers over arbitrary bytes, as the
// shell reads what a run host, or library code beside it, writes: frames are
// read until the stream ends or holds what no frame is, and a message that
// decodes encodes back to the very same payload.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/run_channel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int stream = memfd_create("run channel", MFD_CLOEXEC);
  if (stream < 0 || write(stream, data, size) != static_cast<ssize_t>(size) ||
      lseek(stream, 0, SEEK_SET) != 0)
    std::abort();
  platform::RunFrame frame;
  while (platform::ReadRunFrame(stream, frame) == platform::RunFrameRead::Frame) {
    if (const auto message = platform::DecodeWindowMessage(frame)) {
      if (platform::EncodeWindowMessage(*message).payload != frame.payload) std::abort();
    }
    if (const auto number = platform::DecodeNumber(frame)) {
      if (platform::EncodeNumber(frame.kind, *number).payload != frame.payload) std::abort();
    }
  }
  close(stream);
  return 0;
}
