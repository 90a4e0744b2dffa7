// The "account" thread and its handle: the command channel with its two
// timers, the update channel, and the "open page" threads.
#include "parvel_ui/account/worker.hpp"

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "parvel_ui/account/operations.hpp"
#include "parvel_ui/l10n.hpp"
#include "tandel_api_client/url.hpp"

namespace parvel_ui::account {

namespace device = tandel_api_client::device;
using std::chrono::steady_clock;

namespace {

// Runs the account operations on a thread of their own and gives the window a handle that does not
// block on them. Requests become commands on a channel, run() takes them one at a time, and
// results come back on the update channel with a repaint. Between commands run() also serves two
// timers, one for repeating a check and one for a delayed credits refresh. A sign-in is stopped
// through its own cancel token, because the thread reads no commands while it waits. Pages open on
// short detached threads that bypass the command channel.
constexpr auto recheck_after = std::chrono::seconds(10);
// Counted from the latest CreditsSoon: requests at 0 and 1000 ms lead to one refresh at 2500 ms.
constexpr auto credits_after = std::chrono::milliseconds(1500);

void account_name_thread(const char* name) { pthread_setname_np(pthread_self(), name); }

// The active language's tag; the pseudo-locale reads as English.
std::string account_window_language() {
  const auto catalogue = l10n::current();
  const auto& locale = catalogue->locale();
  return locale.pseudo ? std::string("en") : std::string(locale.tag);
}

// A page thread that cannot start is skipped: the photographer can click again.
void account_start_page_thread(std::function<void()> body) {
  try {
    std::thread([body = std::move(body)] {
      account_name_thread("open page");
      body();
    }).detach();
  } catch (const std::system_error&) {
  }
}

// Like the sign-in, the window then shows the address to open by hand. The
// address stays off standard error: a link from the server may carry what a
// log should not.
void account_page_not_opened(const std::optional<Out>& out, const std::string& address, const std::string& why) {
  std::fputs(fmt::format("parvel-window: the browser could not be asked to open a page: {}\n", why).c_str(), stderr);
  if (out) (void)out->send(AccountUpdate{AccountUpdate::PageNotOpened{address}});
}

}  // namespace

// ---- Out -------------------------------------------------------------------------------

Out::Out(UpdateChannel::Sender updates, Repaint repaint) : updates_(std::move(updates)), repaint_(std::move(repaint)) {}

bool Out::send(AccountUpdate update) const {
  const bool sent = updates_.send(std::move(update));
  // The repaint is asked for after the update is queued, so a window that wakes at once finds it
  // there.
  if (repaint_ && *repaint_) (*repaint_)();
  return sent;
}

// ---- The thread ------------------------------------------------------------------------

void run(AccountSetup setup, Commands commands, Out out) {
  // Taken before setup is moved into the account on the next line.
  const auto clock = setup.clock ? setup.clock : tandel_api_client::system_clock();
  Account account(std::move(setup));
  // An empty time means that the timer is off; with both off the thread blocks on the channel
  // alone.
  std::optional<steady_clock::time_point> recheck_at, credits_at;

  for (;;) {
    // The next command, or the timer that ran out first (the re-check on a tie).
    std::optional<Command> command = commands.receiver.try_recv();
    while (!command) {
      if (!recheck_at && !credits_at) {
        command = commands.receiver.recv();
        if (!command) return;  // the worker is gone
        break;
      }
      const bool recheck_first = recheck_at && (!credits_at || *recheck_at <= *credits_at);
      const auto deadline = recheck_first ? *recheck_at : *credits_at;
      // The order matters: send() queues a command and then cancels arrived. Resetting first and
      // looking at the channel afterwards means that a command is either found here or cuts the
      // sleep short; the other way round its signal could be wiped and the command left until the
      // timer ran out.
      commands.arrived.reset();
      if ((command = commands.receiver.try_recv())) break;
      if (commands.receiver.closed()) return;
      const auto now = clock->now();
      if (now >= deadline || clock->sleep(deadline - now, commands.arrived)) {
        // A sleep that ended a little early goes round again with what is left of the wait.
        if (clock->now() < deadline) continue;
        // The timers feed the same branches as the window's commands, so a timed check and a
        // requested one behave alike.
        command = recheck_first ? Command{Command::Check{}} : Command{Command::Credits{}};
        break;
      }
      command = commands.receiver.try_recv();
      if (!command && commands.receiver.closed()) return;
    }

    bool delivered = true;
    std::visit(
        [&](auto& c) {
          using C = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<C, Command::CreditsSoon>) {
            credits_at = clock->now() + credits_after;
          } else if constexpr (std::is_same_v<C, Command::Check>) {
            AccountUpdate update = account.check();
            // A successful check already carries the credits, so a pending refresh is dropped
            // along with the re-check.
            if (update.is<AccountUpdate::Checked>()) {
              recheck_at.reset();
              credits_at.reset();
            } else if (update.is<AccountUpdate::Unreachable>()) {
              // Armed again after every unreachable check, so the retries go on until the server
              // answers or a sign-in or sign-out changes the timer.
              recheck_at = clock->now() + recheck_after;
            } else {
              recheck_at.reset();
            }
            delivered = out.send(std::move(update));
          } else if constexpr (std::is_same_v<C, Command::SignIn>) {
            // Cleared first, since an earlier sign-in may have left the flag set.
            account.recheck = false;
            delivered = account.sign_in(out, c.cancel);
            recheck_at = account.recheck ? std::optional(clock->now() + recheck_after) : std::nullopt;
            credits_at.reset();
          } else if constexpr (std::is_same_v<C, Command::SignOut>) {
            delivered = out.send(account.sign_out());
            recheck_at.reset();
            credits_at.reset();
          } else if constexpr (std::is_same_v<C, Command::Credits>) {
            if (auto update = account.credits()) delivered = out.send(std::move(*update));
            // Cleared whether or not the refresh worked; a deadline left in the past would fire
            // again at once and loop.
            credits_at.reset();
          }
        },
        command->kind);
    // An update that cannot be delivered means that the window's end is gone, so the thread ends
    // as well.
    if (!delivered) return;
  }
}

// ---- The handle ------------------------------------------------------------------------

struct AccountWorker::Shared {
  CommandChannel::Sender commands;
  // The wake-up signal shared with the thread's Commands; it says only that the channel is worth a
  // look.
  anthropic::Cancel arrived;
  UpdateChannel::Receiver updates;
  std::string web;
  tandel_protocol::ClientInfo client_info;
  device::Opener open;
  std::shared_ptr<net::Net> net;
  SharedClient client{std::nullopt};
  std::function<std::string()> language;
  // The token of the latest sign-in requested, kept so that the window's side can cancel it while
  // the account thread is blocked.
  std::optional<anthropic::Cancel> sign_in;
  // The "open page" threads say through it when the browser could not be asked.
  std::optional<Out> pages_out;
  std::thread thread;
};

// Walks the PATH entries in order and returns the first executable regular file of that name, or
// the default program when there is none.
std::string browser_on_path(std::optional<std::string_view> path) {
  constexpr std::string_view name = "xdg-open";
  for (std::string_view rest = path.value_or(""); !rest.empty();) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // Empty and relative entries are skipped, as they would depend on the current folder: of
    // "/usr/bin::bin" only "/usr/bin" is searched.
    if (!dir.starts_with('/')) continue;
    const std::string candidate = fmt::format("{}/{}", dir, name);
    struct stat st {};
    // The file type is tested too, because a directory can pass the execute check.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return std::string(device::browser_program);
}

AccountWorker AccountWorker::spawn(AccountSetup setup, Repaint repaint) {
  AccountWorker worker;
  worker.shared_ = std::make_unique<Shared>();
  Shared& s = *worker.shared_;
  auto [command_sender, command_receiver] = CommandChannel::make();
  auto [update_sender, update_receiver] = UpdateChannel::make();
  s.commands = std::move(command_sender);
  s.updates = std::move(update_receiver);
  if (!setup.open)
    setup.open = [](const std::string& address) {
      // PATH is read at each opening, not once at the start.
      const char* path = std::getenv("PATH");
      return device::open_in_browser(address, browser_on_path(path ? std::optional<std::string_view>(path) : std::nullopt));
    };
  s.web = setup.connection.web;
  s.client_info = setup.client_info;
  // The handle keeps its own copies for the page threads, made before setup moves into the account
  // thread. The opener and language defaults are filled in on both sides.
  s.open = setup.open;
  s.net = setup.net;
  s.client = setup.client;
  s.language = setup.language ? setup.language : std::function<std::string()>(account_window_language);
  if (!setup.language) setup.language = s.language;
  Out out(std::move(update_sender), std::move(repaint));
  s.pages_out = out;
  try {
    s.thread = std::thread([setup = std::move(setup), commands = Commands{std::move(command_receiver), s.arrived},
                            out = std::move(out)]() mutable {
      account_name_thread("account");
      run(std::move(setup), std::move(commands), std::move(out));
    });
  } catch (const std::system_error&) {
    std::fputs("parvel-window: spawn the account thread\n", stderr);
    std::abort();
  }
  return worker;
}

AccountWorker::AccountWorker(AccountWorker&&) noexcept = default;
AccountWorker& AccountWorker::operator=(AccountWorker&& other) noexcept {
  if (this != &other) {
    // The old thread is waited for here, unlike in the destructor: replacing Shared while its
    // std::thread is still joinable would terminate the program.
    join();
    shared_ = std::move(other.shared_);
  }
  return *this;
}

AccountWorker::~AccountWorker() {
  if (!shared_) return;
  cancel_sign_in();
  // The sender goes before the signal, so a thread woken from its timer finds the channel closed
  // and returns. Signalled first, it could find the channel still open and go back to sleep.
  shared_->commands = CommandChannel::Sender();
  shared_->arrived.cancel();
  // The window never waits for the thread: it ends at its next wait.
  if (shared_->thread.joinable()) shared_->thread.detach();
}

// Ends the thread as the destructor does but waits for it. The shared state stays, so updates
// already queued can still be received.
void AccountWorker::join() {
  if (!shared_) return;
  cancel_sign_in();
  shared_->commands = CommandChannel::Sender();
  shared_->arrived.cancel();
  if (shared_->thread.joinable()) shared_->thread.join();
}

void AccountWorker::send(Command command) {
  if (!shared_) return;
  (void)shared_->commands.send(std::move(command));  // a thread that ended drops it
  shared_->arrived.cancel();
}

void AccountWorker::cancel_sign_in() {
  // The token is taken out as it is cancelled, so a second call does nothing.
  if (auto token = std::exchange(shared_->sign_in, std::nullopt)) token->cancel();
}

void AccountWorker::request(AccountRequest request) {
  if (!shared_) return;
  using R = AccountRequest;
  std::visit(
      [&](auto& r) {
        using K = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<K, R::Check>) {
          send(Command{Command::Check{}});
        } else if constexpr (std::is_same_v<K, R::SignIn>) {
          // Only one sign-in counts. The old one must be cancelled first, since the new command
          // waits in the channel until the thread has left it.
          cancel_sign_in();
          anthropic::Cancel token;
          shared_->sign_in = token;
          send(Command{Command::SignIn{token}});
        } else if constexpr (std::is_same_v<K, R::CancelSignIn>) {
          // Sends no command: the thread would not read one before its wait is over.
          cancel_sign_in();
        } else if constexpr (std::is_same_v<K, R::SignOut>) {
          cancel_sign_in();
          send(Command{Command::SignOut{}});
        } else if constexpr (std::is_same_v<K, R::RefreshCredits>) {
          send(Command{Command::CreditsSoon{}});
        } else if constexpr (std::is_same_v<K, R::OpenAddress>) {
          // Address and language are worked out here, on the caller's thread, and the page thread
          // gets copies only, so it can outlive the handle.
          std::string address = device::localized_url(shared_->web, r.address, shared_->language());
          account_start_page_thread([open = shared_->open, out = shared_->pages_out, address = std::move(address)] {
            // An address the browser is not to be given is not offered by hand either.
            if (!open || !tandel_api_client::check_url(address)) return;
            if (const auto opened = open(address); !opened) account_page_not_opened(out, address, opened.error());
          });
        } else if constexpr (std::is_same_v<K, R::OpenPage>) {
          account_start_page_thread([web = shared_->web, client_info = shared_->client_info, open = shared_->open,
                                     out = shared_->pages_out, net = shared_->net, client = shared_->client,
                                     path = std::string(r.path), lang = shared_->language()] {
            const auto open_it = [&] {
              if (!open) return;
              // The client is read when the thread runs, so a sign-in or sign-out completed by
              // then is taken into account; without a client a null pointer is passed.
              const auto copy = client.get();
              const auto opened =
                  device::open_web_page_in(open, copy ? &*copy : nullptr, client_info, web, path, lang);
              if (opened.reason)
                std::fputs(fmt::format("parvel-window: opened {} without signing in: {}\n", opened.page,
                                       *opened.reason)
                               .c_str(),
                           stderr);
              // The plain page, never the one-time link: that one is not for the screen.
              if (!opened.opened) account_page_not_opened(out, opened.page, opened.opened.error());
            };
            if (net) net->block_on(open_it);
            else open_it();
          });
        }
      },
      request.kind);
}

std::optional<AccountUpdate> AccountWorker::try_recv() {
  if (!shared_) return std::nullopt;
  return shared_->updates.try_recv();
}

std::optional<AccountUpdate> AccountWorker::recv_until(steady_clock::time_point deadline) {
  if (!shared_) return std::nullopt;
  UpdateChannel::Wait wait{};
  return shared_->updates.recv_until(deadline, wait);
}

}  // namespace parvel_ui::account
