// What a view asks for in one frame. Views append actions and never change the
// chat state or talk to a worker; `App::act` carries them out after the frame,
// in the order they were appended. Each value owns its payload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "parvel_ui/dock.hpp"
#include "parvel_ui/dock/settings.hpp"

namespace parvel_ui::state {
// Defines the requests a view can make as small value structs, one type per request, gathered in
// two variants. The docking ones form DockAction, which travels inside Action wrapped in
// action::Dock, so the receiver unpacks twice for those. Requests without members say everything
// by their type; the others carry a wanted value, a text or an index. A new struct can be put in
// the Actions list only once it is also named in the variant, and comparing two variants needs
// every alternative to have an equality operator.
enum class SettingsPage;
}

namespace tandel_search::settings {
// Declared without its enumerators, which is enough to store a Speed by value. The underlying type
// must match the one in the full definition, or the two declarations conflict.
enum class Speed : std::uint8_t;
}

namespace parvel_ui::view {

// Docking requests: carried out on the dock controller, or, before one exists,
// on the deferred docking.
namespace dock_action {
struct SetMode {
  // Has no initialiser: a local declared as plain SetMode holds an indeterminate mode until one is
  // assigned, so build it with the mode in braces.
  dock::settings::Mode mode;
  bool operator==(const SetMode&) const = default;
};
struct SetSide {
  dock::Side side;
  bool operator==(const SetSide&) const = default;
};
struct SetWidth {
  // Carried without any range check. A stored width is limited separately, to 320 to 640, when
  // DockSettings::parse reads it.
  double points = 0;
  bool operator==(const SetWidth&) const = default;
};
struct Calibrate {
  // With no members to compare this always gives true, so two Calibrate requests are equal. It is
  // still needed: comparing DockAction values, and with them Dock, would not compile without it.
  bool operator==(const Calibrate&) const = default;
};
struct SetCalibration {
  // Two plain doubles in the order top, bottom; swapping them in a braced list still compiles.
  // DockSettings keeps its calibration in the same order.
  double top = 0;
  double bottom = 0;
  bool operator==(const SetCalibration&) const = default;
};
struct ResetCalibration {
  bool operator==(const ResetCalibration&) const = default;
};
struct EndCalibration {
  bool operator==(const EndCalibration&) const = default;
};
struct OpenPermissionSettings {
  bool operator==(const OpenPermissionSettings&) const = default;
};
struct AcknowledgeClosed {
  bool operator==(const AcknowledgeClosed&) const = default;
};
struct Collapse {
  bool operator==(const Collapse&) const = default;
};
struct BringFront {
  bool operator==(const BringFront&) const = default;
};
// Carries the wanted state and not a flip, so the same request made twice still asks for the same
// result.
struct SetAutoCollapse {
  bool on = false;
  bool operator==(const SetAutoCollapse&) const = default;
};
struct Quit {
  bool operator==(const Quit&) const = default;
};
struct Hide {
  bool operator==(const Hide&) const = default;
};
struct SetStartWithLightroom {
  bool on = false;
  bool operator==(const SetStartWithLightroom&) const = default;
};
}  // namespace dock_action

using DockAction = std::variant<dock_action::SetMode, dock_action::SetSide, dock_action::SetWidth,
                                dock_action::Calibrate, dock_action::SetCalibration, dock_action::ResetCalibration,
                                dock_action::EndCalibration, dock_action::OpenPermissionSettings,
                                dock_action::AcknowledgeClosed, dock_action::Collapse, dock_action::BringFront,
                                dock_action::SetAutoCollapse, dock_action::Quit, dock_action::Hide,
                                dock_action::SetStartWithLightroom>;

namespace action {
// Makes the whole docking set a single alternative of Action, so a new docking request changes
// DockAction and leaves the Action list as it is.
struct Dock {
  DockAction action;
  bool operator==(const Dock&) const = default;
};
// Has the same payload as SendReply but stays a separate type. Variants compare the alternative
// first, so a suggestion and a reply with equal texts are different actions.
struct SendSuggestion {
  std::string text;
  bool operator==(const SendSuggestion&) const = default;
};
struct SendReply {  // a reply button under an answer
  std::string text;
  bool operator==(const SendReply&) const = default;
};
struct Submit {
  bool operator==(const Submit&) const = default;
};
struct Stop {
  bool operator==(const Stop&) const = default;
};
struct Retry {
  // A position and not a copy of the row, so it only means something against the rows the view
  // drew. Actions run in order after the frame: one that adds or removes rows earlier in the list
  // can make it point elsewhere.
  std::size_t row = 0;  // index of an error row
  bool operator==(const Retry&) const = default;
};
struct Undo {
  bool operator==(const Undo&) const = default;
};
struct Revert {
  bool operator==(const Revert&) const = default;
};
struct DragStrength {
  // A slider standing at 65 percent is sent as 0.65.
  double value = 0;  // slider percent / 100
  bool operator==(const DragStrength&) const = default;
};
// Corresponds to Slider::release, which takes no Instant, whereas Slider::drag and Slider::key do;
// the action's type therefore has to tell the end of a drag from its course.
struct ReleaseStrength {
  double value = 0;
  bool operator==(const ReleaseStrength&) const = default;
};
struct KeyStrength {
  double value = 0;
  bool operator==(const KeyStrength&) const = default;
};
// Carries no value, so the strength to go back to has to come from whoever carries the action out.
struct ResetStrength {
  bool operator==(const ResetStrength&) const = default;
};
struct RateUp {
  bool operator==(const RateUp&) const = default;
};
struct RateDown {
  bool operator==(const RateDown&) const = default;
};
struct SendFeedback {
  bool operator==(const SendFeedback&) const = default;
};
struct CancelFeedback {
  bool operator==(const CancelFeedback&) const = default;
};
struct AnswerConfirm {
  // One type serves both answers, and an action built without a value means no.
  bool yes = false;
  bool operator==(const AnswerConfirm&) const = default;
};
struct NewChat {
  bool operator==(const NewChat&) const = default;
};
struct OpenImage {
  std::string path;
  bool operator==(const OpenImage&) const = default;
};
struct CloseViewer {
  bool operator==(const CloseViewer&) const = default;
};
struct PickerDone {
  bool operator==(const PickerDone&) const = default;
};
struct MarkPoints {
  bool operator==(const MarkPoints&) const = default;
};
struct OpenPicker {
  bool operator==(const OpenPicker&) const = default;
};
struct ShowPicker {  // bring the picker's own window to the front
  bool operator==(const ShowPicker&) const = default;
};
struct DismissSwitchNote {  // close the note about a photo switch that waits
  bool operator==(const DismissSwitchNote&) const = default;
};
struct MarkPoint {
  // Fractions do not depend on zoom or window size: 0.25 and 0.5 on an image of 4000 by 3000
  // pixels mean pixel 1000, 1500.
  double x = 0;  // fractions of the image
  double y = 0;
  bool operator==(const MarkPoint&) const = default;
};
struct UnmarkPoint {
  // Counts from 0 in the list of marked points. When two removals share one frame's list, the
  // second index meets the points as the first removal left them.
  std::size_t index = 0;
  bool operator==(const UnmarkPoint&) const = default;
};
// Unlike MarkPoint, this names a point that already exists; the index comes first in a braced
// list, before x and y.
struct MovePoint {
  std::size_t index = 0;
  double x = 0;
  double y = 0;
  bool operator==(const MovePoint&) const = default;
};
struct ClearPoints {
  bool operator==(const ClearPoints&) const = default;
};
struct DropPoints {  // forget the points kept for the next message
  bool operator==(const DropPoints&) const = default;
};
struct SignIn {
  bool operator==(const SignIn&) const = default;
};
struct CancelSignIn {
  bool operator==(const CancelSignIn&) const = default;
};
struct OpenSignInAgain {  // the running sign-in's verification address
  bool operator==(const OpenSignInAgain&) const = default;
};
struct OpenWebPage {
  // Only the path, without scheme or host, so the site has to be added before a browser can open
  // it.
  std::string path;  // a fixed path of the web app, e.g. "/account"
  bool operator==(const OpenWebPage&) const = default;
};
struct SignUp {
  bool operator==(const SignUp&) const = default;
};
struct AskSignOut {
  bool operator==(const AskSignOut&) const = default;
};
struct SetErrorReports {
  bool on = false;
  bool operator==(const SetErrorReports&) const = default;
};
struct SetLanguage {
  // One field holds both cases, so "automatic" has to be told apart before the text is treated as
  // a locale tag.
  std::string choice;  // "automatic" or a locale tag
  bool operator==(const SetLanguage&) const = default;
};
// Sets both switches at once. A view that changes one must also fill in the other's present value:
// SetUpdates{true} alone asks for install to be off.
struct SetUpdates {
  bool check = false;
  bool install = false;
  bool operator==(const SetUpdates&) const = default;
};
struct OpenSettings {
  // Without an initialiser, like SetMode's mode: name the page when building the action.
  state::SettingsPage page;
  bool operator==(const OpenSettings&) const = default;
};
struct SettingsBack {
  bool operator==(const SettingsBack&) const = default;
};
struct CloseSettings {
  bool operator==(const CloseSettings&) const = default;
};
struct DismissAccountMessage {
  bool operator==(const DismissAccountMessage&) const = default;
};
struct OpenErrorLink {  // the credits button of an error row
  // Found by row as in Retry, so the same limits on a changed list apply.
  std::size_t row = 0;
  bool operator==(const OpenErrorLink&) const = default;
};
struct DismissUpdate {
  bool operator==(const DismissUpdate&) const = default;
};
struct DismissPluginBanner {
  bool operator==(const DismissPluginBanner&) const = default;
};
struct TurnSearchOn {
  bool operator==(const TurnSearchOn&) const = default;
};
struct StartIndexing {
  // Paid indexing has to be asked for explicitly; the default starts without it.
  bool paid = false;
  bool operator==(const StartIndexing&) const = default;
};
struct TurnSearchOff {
  bool operator==(const TurnSearchOff&) const = default;
};
struct SetSearchSpeed {
  tandel_search::settings::Speed speed;
  bool operator==(const SetSearchSpeed&) const = default;
};
struct SetPauseOnBattery {
  bool on = false;
  bool operator==(const SetPauseOnBattery&) const = default;
};
struct PauseSearch {
  // Serves both directions: true pauses and false resumes, so a PauseSearch built without a value
  // asks to resume.
  bool paused = false;
  bool operator==(const PauseSearch&) const = default;
};
struct SetPaidIndexing {
  bool paid = false;
  bool operator==(const SetPaidIndexing&) const = default;
};
struct RetryFailedPhotos {
  bool operator==(const RetryFailedPhotos&) const = default;
};
}  // namespace action

using Action = std::variant<
    action::Dock, action::SendSuggestion, action::SendReply, action::Submit, action::Stop, action::Retry, action::Undo,
    action::Revert, action::DragStrength, action::ReleaseStrength, action::KeyStrength, action::ResetStrength,
    action::RateUp, action::RateDown, action::SendFeedback, action::CancelFeedback, action::AnswerConfirm,
    action::NewChat, action::OpenImage, action::CloseViewer, action::PickerDone, action::MarkPoints,
    action::OpenPicker, action::ShowPicker, action::DismissSwitchNote, action::MarkPoint, action::UnmarkPoint,
    action::MovePoint, action::ClearPoints, action::DropPoints, action::SignIn, action::CancelSignIn,
    action::OpenSignInAgain, action::OpenWebPage, action::SignUp, action::AskSignOut, action::SetErrorReports,
    action::SetLanguage, action::SetUpdates, action::OpenSettings, action::SettingsBack, action::CloseSettings,
    action::DismissAccountMessage, action::OpenErrorLink, action::DismissUpdate, action::DismissPluginBanner,
    action::TurnSearchOn, action::StartIndexing, action::TurnSearchOff, action::SetSearchSpeed,
    action::SetPauseOnBattery, action::PauseSearch, action::SetPaidIndexing, action::RetryFailedPhotos>;

// The frame's list, appended to by the views.
using Actions = std::vector<Action>;

}  // namespace parvel_ui::view
