// The driver program: a host that loads the plug-in and runs the cases of
// its command line through it.
#include <fcntl.h>
#include <unistd.h>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <cerrno>
#include <climits>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "host/driver/Lauf.h"

namespace {

std::string programmPfad(const char* argv0) {
  char puffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", puffer, sizeof puffer - 1);
  if (n > 0) return std::string(puffer, static_cast<std::size_t>(n));
  return argv0 != nullptr ? argv0 : "";
}

// A standard stream that was closed would be taken by the next file opened,
// and the result document would land in it: each closed one gets /dev/null,
// opened for reading only, so that writing to it fails and is reported.
void besetzeGeschlosseneStroeme() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int neu = open("/dev/null", O_RDONLY);
    if (neu >= 0 && neu != fd) close(neu);
  }
}

}  // namespace

int main(int argc, char** argv) {
  besetzeGeschlosseneStroeme();
  // Past the file-size limit a write fails with EFBIG instead of ending the
  // program, so that the file is removed and the failure reported.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    xercesc::XMLPlatformUtils::Initialize();
  } catch (const xercesc::XMLException&) {
    std::cerr << "ust2015driver: Xerces-C laesst sich nicht initialisieren\n";
    return tavo::driver::kStatusAufruf;
  }
  const std::vector<std::string> argumente(argv + 1, argv + argc);
  const int status = tavo::driver::fuehreAus(argumente, programmPfad(argc > 0 ? argv[0] : nullptr), std::cout,
                                             std::cerr, isatty(STDERR_FILENO) == 1);
  xercesc::XMLPlatformUtils::Terminate();
  return status;
}
