/*
 * Checks that a line reader on a pipe survives a signal that interrupts its blocked read. A second
 * thread collects lines while the test thread writes a fragment, waits until the kernel shows the
 * reader blocked in a read, signals it and writes the rest. An atomic counter, raised in the
 * handler, tells the test thread that the signal has landed.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <future>
#include <string_view>
#include <thread>

#include "desktop/host/process.h"

namespace {

std::atomic<int> signalsCaught = 0;

/// Whether the thread waits in a read, by what the kernel shows of it.
bool IsWaitingInRead(pid_t thread) {
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    // For a thread that is not blocked the kernel writes "running" instead of a number, so the
    // extraction fails and the answer is false.
    return in >> number && number == SYS_read;
}

void Send(int pipe, std::string_view text) {
    ASSERT_EQ(write(pipe, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

void WaitUntilReading(pid_t thread) {
    while (!IsWaitingInRead(thread)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(LineReader, ASignalThatInterruptsTheWaitLosesNoLineAndTheReadGoesOn) {
    // Like a handler that a library or a debugger installs: without SA_RESTART the wait fails with EINTR.
    struct sigaction action {};
    action.sa_handler = [](int) { ++signalsCaught; };
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &before), 0);
    const struct {
        const char* name;
        const char* beforeSignal;
        const char* afterSignal;
    } cases[] = {
        {"before the line", "", "step 1\n"},
        {"inside the line", "st", "ep 1\n"},
        {"after a line", "step 1\n", ""},
    };
    for (const auto& [name, beforeSignal, afterSignal] : cases) {
        SCOPED_TRACE(name);
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        Desktop::LineReader reader(ends[0]);
        std::promise<pid_t> reading;
        std::vector<std::string> lines;
        std::thread thread([&] {
            // The kernel's id, because /proc lists threads by it and not by their pthread handle.
            reading.set_value(static_cast<pid_t>(syscall(SYS_gettid)));
            for (std::string line; reader.Next(line);) {
                lines.push_back(line);
            }
        });
        const pid_t id = reading.get_future().get();
        Send(ends[1], beforeSignal);
        WaitUntilReading(id);
        // Taken before the signal is sent, as the count carries on from case to case.
        const int caught = signalsCaught;
        pthread_kill(thread.native_handle(), SIGUSR1);
        while (signalsCaught == caught) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Send(ends[1], afterSignal);
        // Without a newline, so the reader must also deliver a last line that only the end of the
        // stream completes.
        Send(ends[1], "step 2");
        // Ends the reader's loop; joining before this would wait for ever.
        close(ends[1]);
        thread.join();
        close(ends[0]);
        EXPECT_EQ(lines, (std::vector<std::string>{"step 1", "step 2"}));
    }
    sigaction(SIGUSR1, &before, nullptr);
}

}  // namespace
