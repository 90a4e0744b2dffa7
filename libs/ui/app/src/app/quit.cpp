// Quitting: saving what the next run reads, closing the window, and a "quit"
// thread that ends the process within 10 s even when the toolkit does not
// finish the run.
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#include "app/quit_exit.hpp"
#include "parvel_ui/app.hpp"
#include "parvel_ui/dock/controller.hpp"
#include "parvel_ui/search.hpp"

namespace parvel_ui::app {

namespace {

std::atomic<QuitExit> quit_exit_now{&::_exit};

}  // namespace

QuitExit quit_exit() { return quit_exit_now.load(); }
QuitExit set_quit_exit(QuitExit exit) { return quit_exit_now.exchange(exit != nullptr ? exit : &::_exit); }

void App::quit(gui::Frame& frame) {
  if (quitting) return;
  quitting = true;
  save_on_close();
  if (dock::controller::Controller::Borrow held{dock.get()}) held->quitting = true;
  frame.send(gui::ViewportCommand::Close);
  try {
    std::thread([] {
      pthread_setname_np(pthread_self(), "quit");
      std::this_thread::sleep_for(std::chrono::seconds(10));
      quit_exit()(0);
    }).detach();
  } catch (const std::system_error&) {
    // No thread: the toolkit ends the run when the window has closed.
  }
}

void App::save_on_close() {
  if (search) search->close();
  if (dock::controller::Controller::Borrow held{dock.get()}) held->save();
  if (auto kept = picker_window.take_kept()) picker_window::save_or_report(support_dir, *kept);
}

}  // namespace parvel_ui::app
