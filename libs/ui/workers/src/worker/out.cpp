// The sending side of a worker thread, and the text of a caught exception.
#include <exception>
#include <typeinfo>

#include "parvel_ui/reports.hpp"
#include "parvel_ui/worker.hpp"

namespace parvel_ui::worker {

namespace {

// The failure a failed command reports, with its phase word.
std::optional<std::pair<std::string_view, const Failure*>> out_failed_command(const Update& update) {
  // The pair holds a pointer into update, so it is valid only while that update is alive and has
  // not been moved from.
  if (const auto* u = update.as<Update::OpenFailed>()) return std::pair{std::string_view("open"), &u->failure};
  if (const auto* u = update.as<Update::TurnDone>()) {
    if (const auto* failed = std::get_if<TurnEnd::Failed>(&u->end.kind))
      return std::pair{std::string_view("turn"), &failed->failure};
  }
  if (const auto* u = update.as<Update::UndoFailed>()) return std::pair{std::string_view("undo"), &u->failure};
  if (const auto* u = update.as<Update::RenderFailed>()) return std::pair{std::string_view("snapshot"), &u->failure};
  if (const auto* u = update.as<Update::StrengthFailed>()) return std::pair{std::string_view("strength"), &u->failure};
  // Other updates, and a TurnDone whose end is not Failed, give nullopt and are not reported as
  // failed commands.
  return std::nullopt;
}

}  // namespace

// The flag is held by a shared_ptr, so copies of an Out set and read the same one. It starts as
// false.
Out::Out(UpdateSender sender, Repaint repaint)
    : sender_(std::move(sender)), repaint_(std::move(repaint)), news_(std::make_shared<std::atomic<bool>>(false)) {}

// The order matters: the flag is raised before the update leaves, so a receiver that has the
// update also finds the flag set. The failure is reported before the move, because it points into
// update. The repaint comes last, so that a woken window finds the update waiting. It runs even
// when the send failed, and the result tells only about the send.
bool Out::send(Update update) {
  if (update.is_final()) news_->store(true);
  if (auto failed = out_failed_command(update)) reports::command_failed(failed->first, *failed->second);
  const bool sent = sender_.send(std::move(update));
  if (repaint_ && *repaint_) (*repaint_)();
  return sent;
}

// Rethrows the exception to learn its type. Standard exceptions, strings and C strings give their
// own text; a null pointer, a null C string or another type gives the fixed sentence.
std::string panic_text(std::exception_ptr error) {
  if (!error) return "a panic with no message";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (const std::string& text) {
    return text;
  } catch (const char* text) {
    // A thrown char pointer may be null, and building a std::string from null is undefined, hence
    // the test.
    return text != nullptr ? std::string(text) : std::string("a panic with no message");
  } catch (...) {
  }
  return "a panic with no message";
}

}  // namespace parvel_ui::worker
