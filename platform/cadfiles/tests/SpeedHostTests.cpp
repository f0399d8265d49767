// A drawing large enough to take every path of large files: read with the heap advice and the
// memory faulted in ahead, written in several buffers straight to the disk, its fingerprint taken
// while it is written. Read and written again, it gives the same bytes, and ezdxf reads them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "cadfiles/DxfCodes.h"
#include "cadfiles/DxfFile.h"
#include "cadfiles/DxfReader.h"
#include "cadfiles/DxfWriter.h"
#include "host/Database.h"
#include "host/DrawingIo.h"
#include "host/Parallel.h"
#include "system/Processors.h"
#include "testing/OneProcessor.h"
#include "testing/RunCommand.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Lines, closed polylines and texts on a grid; every third line carries extended data.
std::unique_ptr<host::Drawing> grid_drawing(long count) {
  auto d = host::new_drawing(1);
  d->ensure_layer("lines");
  d->ensure_appid("SPEED_DATA");
  for (long i = 0; i < count; ++i) {
    const double x = static_cast<double>(i % 1000) * 1200.5, y = static_cast<double>(i / 1000) * -0.125;
    host::DbObject o;
    if (i % 3 == 1) {
      o.type = "LWPOLYLINE";
      o.groups = {host::Group::str(8, "0"),
                  host::Group::integer(90, 3),
                  host::Group::integer(70, 1),
                  host::Group::point(10, {x, y, 0}, 2),
                  host::Group::point(10, {x + 900, y, 0}, 2),
                  host::Group::point(10, {x, y + 1e-7, 0}, 2)};
    } else if (i % 3 == 2) {
      o.type = "TEXT";
      o.groups = {host::Group::str(8, "0"), host::Group::point(10, {x, y, 0}), host::Group::real(40, 1.0 / 3),
                  host::Group::str(1, "T" + std::to_string(i))};
    } else {
      o.type = "LINE";
      o.groups = {host::Group::str(8, "lines"), host::Group::point(10, {x, y, 0}),
                  host::Group::point(11, {x + 1e21, y + 0.1, 2.5e-5})};
      if (i % 9 == 0)
        o.xdata.push_back(
            {"SPEED_DATA", {host::Group::str(1000, "wall " + std::to_string(i)), host::Group::real(1040, 2400.75)}});
    }
    d->place_entity(d->add_object(std::move(o)));
  }
  return d;
}

// The threads of this process, counted by the system.
std::size_t thread_count() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

// The most threads this process had at once while `work` ran, beside those it had before (the
// one that counts them aside).
template <class Work>
std::size_t threads_started(Work work) {
  std::atomic<bool> done{false};
  std::atomic<std::size_t> most{0};
  std::thread counter([&] {
    while (!done) {
      most = std::max(most.load(), thread_count());
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  while (most == 0) std::this_thread::yield();
  const std::size_t before = thread_count();
  work();
  done = true;
  counter.join();
  return most > before ? most - before : 0;
}

}  // namespace

TEST(DxfLargeDrawing, ReadAndWrittenAgainGivesTheSameBytesForEzdxf) {
  const std::string folder = ::testing::TempDir() + "/speed-host-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string first = folder + "/first.dxf", second = folder + "/second.dxf";
  constexpr long kCount = 210000;
  {
    auto d = grid_drawing(kCount);
    host::save_drawing(*d, first);
    EXPECT_EQ(d->saved_state, host::content_state(*d));
  }
  ASSERT_GT(std::filesystem::file_size(first), std::uintmax_t(32) << 20);  // the size that takes the advice

  auto d = host::load_drawing(first, 2);
  EXPECT_EQ(d->saved_state, host::content_state(*d));
  ASSERT_EQ(d->entities.size(), static_cast<std::size_t>(kCount));
  const host::DbObject& line = d->obj(d->entities[kCount - 1 - (kCount - 1) % 3]);
  EXPECT_EQ(line.type, "LINE");
  host::save_drawing(*d, second);
  EXPECT_EQ(d->saved_state, host::content_state(*d));
  EXPECT_TRUE(slurp(first) == slurp(second));
  // The entities were written in parts on other threads; made in one piece they read the same.
  EXPECT_TRUE(cadfiles::format_dxf(host::to_dxf(*d, cadfiles::DxfVersion::R2000)) == slurp(second));

  // Allowed one processor (as under taskset), the process reads and writes on this thread alone,
  // to the same bytes.
  const unsigned all = sys::UsableProcessors();
  const std::string third = folder + "/third.dxf";
  {
    testing_support::OneProcessor pin;
    ASSERT_TRUE(pin.pinned());
    EXPECT_EQ(sys::UsableProcessors(), 1u);
    EXPECT_EQ(host::work_threads(), 1u);
    EXPECT_EQ(threads_started([&] { host::save_drawing(*host::load_drawing(second, 3), third); }), 0u);
  }
  EXPECT_EQ(sys::UsableProcessors(), all);
  EXPECT_TRUE(slurp(third) == slurp(second));

  // ezdxf: the counts of each type, and the points of the last line and polyline worked out
  // again in Python, compared exactly.
  const std::string out = testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import sys, ezdxf, collections\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "msp = doc.modelspace()\n"
      "print(sorted(collections.Counter(e.dxftype() for e in msp).items()))\n"
      "n = int(sys.argv[2])\n"
      "i = n - 1 - (n - 1) % 3\n"
      "x, y = (i % 1000) * 1200.5, (i // 1000) * -0.125\n"
      "line = [e for e in msp if e.dxftype() == 'LINE'][-1]\n"
      "print('line', tuple(line.dxf.start) == (x, y, 0.0), tuple(line.dxf.end) == (x + 1e21, y + 0.1, 2.5e-5))\n"
      "i = n - 1 - (n - 2) % 3\n"
      "x, y = (i % 1000) * 1200.5, (i // 1000) * -0.125\n"
      "pl = [e for e in msp if e.dxftype() == 'LWPOLYLINE'][-1]\n"
      "print('polyline', [p[:2] for p in pl.get_points()] == [(x, y), (x + 900, y), (x, y + 1e-7)], pl.closed)\" '" +
      second + "' " + std::to_string(kCount) + " 2>&1");
  EXPECT_NE(out.find("[('LINE', 70000), ('LWPOLYLINE', 70000), ('TEXT', 70000)]"), std::string::npos) << out;
  EXPECT_NE(out.find("line True True"), std::string::npos) << out;
  EXPECT_NE(out.find("polyline True True"), std::string::npos) << out;
  std::filesystem::remove_all(folder);
}

// A value no file can carry in an entity deep in a long list stops the save with the first such
// entity in the file's order, though later parts were made first, and the old file stays.
TEST(DxfLargeDrawing, AFaultInOnePartStopsTheSaveAtTheFirst) {
  const std::string path = ::testing::TempDir() + "/speed-fault-" + std::to_string(::getpid()) + ".dxf";
  std::ofstream(path) << "old";
  auto d = grid_drawing(90000);
  const std::uint64_t first = d->obj(d->entities[60000]).handle, later = d->obj(d->entities[80000]).handle;
  for (std::uint32_t id : {d->entities[80000], d->entities[60000]}) d->obj(id).set(host::Group::real(40, NAN));
  std::string message;
  try {
    host::save_drawing(*d, path);
  } catch (const cadfiles::DxfError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find(" " + cadfiles::format_handle(first) + ": group 40 holds a value DXF cannot carry"),
            std::string::npos)
      << message << " (the later one is " << cadfiles::format_handle(later) << ")";
  EXPECT_EQ(slurp(path), "old");
  for (const auto& f : std::filesystem::directory_iterator(::testing::TempDir()))
    EXPECT_NE(f.path().string().rfind(path + ".tmp", 0), 0u) << "left behind: " << f.path();
  std::filesystem::remove(path);
}
