// The names the chat state and its parts share: the clock they read, the
// worker's command they return, and the core's and the account's records
// they hold.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "parvel_ui/account/account.hpp"
#include "parvel_ui/images.hpp"
#include "parvel_ui/worker/types.hpp"
#include "tandel_core/agent/events.hpp"
#include "tandel_core/agent/transcript.hpp"
#include "tandel_core/failure.hpp"
#include "tandel_core/image.hpp"
#include "tandel_core/measure.hpp"
#include "tandel_core/photo.hpp"
#include "tandel_core/strength.hpp"

namespace parvel_ui::state {

using Instant = std::chrono::steady_clock::time_point;
// The monotonic clock the state reads; tests give their own.
using Clock = std::function<Instant()>;

using Failure = tandel_core::failure::Failure;
using FailureKind = tandel_core::failure::FailureKind;
using Item = tandel_core::agent::transcript::Item;
using PhotoInfo = tandel_core::photo::PhotoInfo;
using Points = tandel_core::agent::session::Points;
using Reading = tandel_core::measure::Reading;
using StrengthState = tandel_core::strength::StrengthState;
using Transcript = tandel_core::agent::transcript::Transcript;
using Command = worker::Command;
using Credits = account::Credits;
using AccountRequest = account::AccountRequest;
using AccountUpdate = account::AccountUpdate;

// A decoded picture the views may keep for a frame; never changed once made.
using Picture = std::shared_ptr<const images::Picture>;
// A decoded picture to measure colours on.
using MeasurePicture = std::shared_ptr<const tandel_core::RgbImage>;

}  // namespace parvel_ui::state
