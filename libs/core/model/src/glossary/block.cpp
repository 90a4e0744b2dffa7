// The glossary block: Lightroom's names beside the English ones, as nested lists
// the model reads in its system prompt.
#include "tandel_core/glossary/block.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tandel_core/glossary.hpp"
#include "tandel_core/profiles/local_names.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::glossary {

namespace keys {

namespace {

// Builds the prompt text that pairs Lightroom's English names with those of another language.
// build_sliders lists key paths from panel down to slider, and trees() inserts them with further
// choices and tools into Node trees, where shared beginnings merge. render turns a tree into
// nested brackets, shortening what repeats, and block() joins the trees with the colours, profiles
// and menus into paragraphs. Insertion order decides the order of the text throughout. The paths
// hold string views into literals, while the nodes copy their keys.
constexpr std::array<std::string_view, 8> COLORS{"color.red",  "color.orange", "color.yellow", "color.green",
                                                 "color.aqua", "color.blue",   "color.purple", "color.magenta"};

}  // namespace

Slider slider(std::initializer_list<std::string_view> path) { return Slider{std::vector<std::string_view>(path)}; }

// Lists the paths from the panel down to the slider. The order here matters: trees() creates nodes
// as it meets them, so moving a line moves the name in the prompt.
std::vector<Slider> build_sliders() {
  std::vector<Slider> out;
  // Joins one head with each of its leaves, so the head panel.basic, section.tone and the leaf
  // slider.exposure give a path of three keys.
  auto under = [&](std::initializer_list<std::string_view> head, std::initializer_list<std::string_view> leaves) {
    for (const auto leaf : leaves) {
      Slider s{std::vector<std::string_view>(head)};
      s.path.push_back(leaf);
      out.push_back(std::move(s));
    }
  };
  under({"panel.basic", "section.white_balance"}, {"slider.temp", "slider.tint"});
  under({"panel.basic", "section.tone"}, {"slider.exposure", "slider.contrast", "slider.highlights", "slider.shadows",
                                          "slider.whites", "slider.blacks"});
  under({"panel.basic", "section.presence"},
        {"slider.texture", "slider.clarity", "slider.dehaze", "slider.vibrance", "slider.saturation"});
  under({"panel.basic", "section.treatment"}, {"slider.black_white"});
  under({"panel.tone_curve", "section.region"},
        {"slider.curve_highlights", "slider.curve_lights", "slider.curve_darks", "slider.curve_shadows"});
  // These sliders hang directly under the panel, beside its sections, since the head names no
  // section.
  under({"panel.tone_curve"}, {"slider.curve_shadow_split", "slider.curve_midtone_split", "slider.curve_highlight_split"});
  // Four panel and section pairs with eight colours give 32 paths. Each section gets exactly
  // COLORS in its own order, which is what render needs to write "each colour".
  for (const auto& [panel, section] : std::array<std::pair<std::string_view, std::string_view>, 4>{
           {{"panel.color_mixer", "section.hue"},
            {"panel.color_mixer", "section.saturation"},
            {"panel.color_mixer", "section.luminance"},
            {"panel.black_white", "section.black_white_mix"}}}) {
    for (const auto color : COLORS) out.push_back(slider({panel, section, color}));
  }
  under({"panel.color_grading", "section.grading_shadows"},
        {"slider.grading_shadow_hue", "slider.grading_shadow_saturation", "slider.grading_shadow_luminance"});
  under({"panel.color_grading", "section.grading_midtones"},
        {"slider.grading_midtone_hue", "slider.grading_midtone_saturation", "slider.grading_midtone_luminance"});
  under({"panel.color_grading", "section.grading_highlights"},
        {"slider.grading_highlight_hue", "slider.grading_highlight_saturation", "slider.grading_highlight_luminance"});
  under({"panel.color_grading", "section.grading_global"},
        {"slider.grading_global_hue", "slider.grading_global_saturation", "slider.grading_global_luminance"});
  under({"panel.color_grading"}, {"slider.grading_blending", "slider.grading_balance"});
  under({"panel.effects", "section.post_crop_vignetting"},
        {"slider.vignette_amount", "slider.vignette_midpoint", "slider.vignette_roundness", "slider.vignette_feather",
         "slider.vignette_highlights", "slider.vignette_style"});
  under({"panel.effects", "section.grain"}, {"slider.grain_amount", "slider.grain_size", "slider.grain_roughness"});
  under({"panel.effects", "section.glow"}, {"slider.glow_amount", "slider.glow_style", "slider.glow_range",
                                            "slider.glow_spread", "slider.glow_warmth", "slider.glow_direction",
                                            "slider.glow_softness"});
  under({"panel.detail", "section.sharpening"}, {"slider.sharpening_amount", "slider.sharpening_radius",
                                                 "slider.sharpening_detail", "slider.sharpening_masking"});
  under({"panel.detail", "section.noise_reduction"}, {"slider.noise_luminance"});
  // A slider can be a parent too: slider.noise_luminance was added as a leaf just before, and
  // these paths put its two dependent sliders beneath it.
  under({"panel.detail", "section.noise_reduction", "slider.noise_luminance"},
        {"slider.noise_luminance_detail", "slider.noise_luminance_contrast"});
  under({"panel.detail", "section.noise_reduction"}, {"slider.noise_color"});
  under({"panel.detail", "section.noise_reduction", "slider.noise_color"},
        {"slider.noise_color_detail", "slider.noise_color_smoothness"});
  under({"panel.lens_corrections", "section.lens_profile"},
        {"slider.remove_chromatic_aberration", "slider.enable_profile_corrections"});
  under({"panel.lens_corrections", "section.lens_profile", "section.lens_amount"},
        {"slider.profile_distortion", "slider.profile_vignetting"});
  under({"panel.lens_corrections", "section.lens_manual", "section.lens_distortion"}, {"slider.distortion_amount"});
  under({"panel.lens_corrections", "section.lens_manual", "section.lens_vignetting"},
        {"slider.lens_vignetting_amount", "slider.lens_vignetting_midpoint"});
  // Only the amount sits under the colour; the hue sliders are placed one level up, directly in
  // the defringe section.
  under({"panel.lens_corrections", "section.lens_manual", "section.defringe", "color.purple"},
        {"slider.defringe_purple_amount"});
  // The low and the high hue slider share one path.
  under({"panel.lens_corrections", "section.lens_manual", "section.defringe"},
        {"slider.defringe_purple_hue", "slider.defringe_purple_hue"});
  under({"panel.lens_corrections", "section.lens_manual", "section.defringe", "color.green"},
        {"slider.defringe_green_amount"});
  under({"panel.lens_corrections", "section.lens_manual", "section.defringe"},
        {"slider.defringe_green_hue", "slider.defringe_green_hue"});
  under({"panel.transform", "section.upright"}, {"slider.upright"});
  under({"panel.transform"}, {"slider.projection", "slider.vertical", "slider.horizontal", "slider.rotate",
                              "slider.aspect", "slider.scale", "slider.x_offset", "slider.y_offset",
                              "slider.constrain_crop"});
  under({"panel.calibration", "section.calibration_shadows"}, {"slider.calibration_tint"});
  under({"panel.calibration", "section.red_primary"}, {"slider.red_primary_hue", "slider.red_primary_saturation"});
  under({"panel.calibration", "section.green_primary"},
        {"slider.green_primary_hue", "slider.green_primary_saturation"});
  under({"panel.calibration", "section.blue_primary"}, {"slider.blue_primary_hue", "slider.blue_primary_saturation"});
  return out;
}

// Built on the first call and kept, so the reference and the paths in it stay valid.
const std::vector<Slider>& sliders() {
  static const std::vector<Slider> paths = build_sliders();
  return paths;
}

}  // namespace keys

namespace block {

namespace {

using keys::COLORS;

// Inserts one path per leaf. Levels of the head that exist are reused and absent ones are created,
// so this can extend branches that came from the slider list.
void add(Node& root, std::initializer_list<std::string_view> head, std::initializer_list<std::string_view> leaves) {
  for (const auto leaf : leaves) {
    std::vector<std::string_view> path(head);
    path.push_back(leaf);
    root.insert(path);
  }
}

void single(Node& root, std::initializer_list<std::string_view> keys) {
  // Wraps the one key in a span of length 1, which makes it a direct child of the root.
  for (const auto key : keys) root.insert(std::span<const std::string_view>(&key, 1));
}

// Menu parts lose what Lightroom puts after a menu word: spaces, full stops, colons, ellipses.
std::string menu_part(std::string_view text) {
  // Repeats until a pass removes nothing, because one ending can hide another. "Name :…" loses the
  // ellipsis first, then the colon, then the space left before it.
  for (;;) {
    const auto before = text.size();
    text = util::trim(text);
    while (!text.empty() && (text.back() == '.' || text.back() == ':')) text.remove_suffix(1);
    // The ellipsis character takes three bytes in UTF-8, hence the 3.
    if (text.ends_with("\u2026")) text.remove_suffix(3);
    if (text.size() == before) break;
  }
  return std::string(text);
}

}  // namespace

// Walks down the path, reusing the child with the same key or appending a new one. Inserting a
// path twice therefore adds nothing, as with the two defringe hue sliders that share one path.
void Node::insert(std::span<const std::string_view> path) {
  Node* node = this;
  for (const auto key : path) {
    auto found = std::find_if(node->children.begin(), node->children.end(),
                              [&](const Node& child) { return child.key == key; });
    if (found == node->children.end()) {
      node->children.push_back(Node{std::string(key), {}});
      // The pointer is taken after push_back, which may move the children in memory. The parent
      // itself stays put, as only its own list of children grows.
      node = &node->children.back();
    } else {
      node = &*found;
    }
  }
}

std::vector<Tree> trees() {
  std::vector<Tree> out;
  Tree develop{"Develop's panels, with their sections, sliders and controls", {}};
  // The sliders go in first and fix the order of the panels; the calls below then add choices
  // under sliders that already have their place.
  for (const auto& s : keys::sliders()) develop.root.insert(s.path);
  Node& d = develop.root;
  add(d, {"panel.transform", "section.upright", "slider.upright"},
      {"choice.upright_off", "choice.upright_auto", "choice.upright_guided", "choice.upright_level",
       "choice.upright_vertical", "choice.upright_full"});
  add(d, {"panel.effects", "section.post_crop_vignetting", "slider.vignette_style"},
      {"choice.vignette_highlight_priority", "choice.vignette_color_priority", "choice.vignette_paint_overlay"});
  add(d, {"panel.effects", "section.glow", "slider.glow_style"},
      {"choice.glow_diffusion", "choice.glow_bloom", "choice.glow_halation", "choice.glow_motion", "choice.glow_streak"});
  // Point colour has no path in the slider list, so it becomes a new branch behind the mixer's
  // sections.
  add(d, {"panel.color_mixer", "tool.point_color"},
      {"point_color.variance", "point_color.range", "point_color.visualize_range"});
  add(d, {"panel.detail"}, {"tool.denoise", "tool.raw_details", "tool.super_resolution"});
  add(d, {"panel.lens_blur"}, {"lens_blur.apply", "lens_blur.bokeh", "lens_blur.blur_amount", "lens_blur.focus_range"});
  single(d, {"panel.profile_browser", "panel.history"});
  out.push_back(std::move(develop));

  Tree tools{"Tools", {}};
  Node& t = tools.root;
  add(t, {"tool.crop", "tool.crop_and_straighten"}, {"tool.crop_angle"});
  add(t, {"tool.masking", "panel.masks"}, {"mask.create_new", "mask.add", "mask.subtract", "mask.intersect", "mask.invert"});
  // tool.masking is named in several calls on purpose: its children appear in the order of these
  // calls, so merging them would reorder the list.
  add(t, {"tool.masking"}, {"mask.select_subject", "mask.select_sky", "mask.select_background", "mask.subject",
                            "mask.sky", "mask.background", "mask.objects"});
  add(t, {"tool.masking", "mask.people"},
      {"person.entire_person", "person.face_skin", "person.body_skin", "person.iris_pupil", "person.eye_sclera",
       "person.eyebrows", "person.lips", "person.teeth", "person.hair", "person.facial_hair", "person.clothes"});
  add(t, {"tool.masking", "mask.landscape"},
      {"landscape.architecture", "landscape.mountains", "landscape.artificial_ground", "landscape.natural_ground",
       "landscape.vegetation", "landscape.sky", "landscape.water", "landscape.snow"});
  add(t, {"tool.masking"}, {"mask.linear_gradient", "mask.radial_gradient"});
  add(t, {"tool.masking", "mask.brush"}, {"brush.size", "brush.feather", "brush.flow", "brush.density", "brush.auto_mask"});
  add(t, {"tool.masking"}, {"mask.color_range", "mask.luminance_range", "mask.depth_range"});
  add(t, {"tool.remove", "remove.remove"}, {"remove.use_generative_ai", "remove.detect_objects"});
  add(t, {"tool.remove"}, {"remove.heal", "remove.clone", "remove.size", "remove.feather", "remove.opacity",
                           "remove.visualize_spots"});
  add(t, {"tool.remove", "tool.distraction_removal"},
      {"distraction.people", "distraction.dust", "distraction.reflections", "distraction.blemishes"});
  single(t, {"tool.guided_upright"});
  add(t, {"view.before_after"}, {"view.before", "view.after"});
  single(t, {"module.library", "module.develop"});
  out.push_back(std::move(tools));

  Tree location{"Location fields", {}};
  single(location.root, {"location.sublocation", "location.city", "location.state", "location.country"});
  out.push_back(std::move(location));

  Tree profile{"Profile groups and words in profile names", {}};
  // These are single words and group names with no hierarchy, so they all sit directly under the
  // root.
  single(profile.root, {"profile.group.adobe_raw", "profile.group.camera_matching", "profile.group.legacy",
                        "profile.group.profiles", "profile.group.artistic", "profile.group.bw", "profile.group.modern",
                        "profile.group.vintage", "profile.part.color", "profile.part.monochrome",
                        "profile.part.landscape", "profile.part.portrait", "profile.part.neutral",
                        "profile.part.standard", "profile.part.vivid", "profile.part.camera"});
  out.push_back(std::move(profile));
  return out;
}

// Gives "English = local", or the English name alone when there is no local word or it is
// identical. The introduction in block() explains that reading to the model.
std::string pair(const Glossary& glossary, lang::Language language, std::string_view key) {
  const std::string english(keys::english(key));
  const auto word = glossary.lookup(language, key);
  if (!word || *word == english) return english;
  return fmt::format("{} = {}", english, *word);
}

// Turns a node and what lies below it into "name (contents)", or just the name for a leaf. The
// caller's repeats list covers the node's siblings and grows as they are rendered.
std::string render(const Glossary& glossary, lang::Language language, const Node& node, RepeatList& repeats) {
  const std::string head = pair(glossary, language, node.key);
  if (node.children.empty()) return head;
  // An only child that reads the same as its parent takes its place, which avoids "X (X (...))".
  // It gets a fresh list, so its contents are neither shortened against the parent's siblings nor
  // recorded for them.
  if (node.children.size() == 1 && pair(glossary, language, node.children.front().key) == head) {
    RepeatList fresh;
    return render(glossary, language, node.children.front(), fresh);
  }
  std::string contents;
  // Applies only if the children are exactly COLORS, in that order and without children of their
  // own. The names themselves are spelled out once, in a separate paragraph of block().
  const bool colours = node.children.size() == COLORS.size() &&
                       std::equal(COLORS.begin(), COLORS.end(), node.children.begin(),
                                  [](std::string_view key, const Node& child) {
                                    return child.key == key && child.children.empty();
                                  });
  if (colours) {
    contents = "each colour";
  } else {
    // Each level starts its own list, so "as X" always points to a neighbour inside the same
    // bracket.
    RepeatList siblings;
    for (const auto& child : node.children) {
      if (!contents.empty()) contents += ", ";
      contents += render(glossary, language, child, siblings);
    }
  }
  const std::string english(keys::english(node.key));
  std::string bracket = contents;
  // If Hue, Saturation and Luminance each contain "each colour", the first is written in full and
  // recorded, and the other two become "(as Hue)". Only the first holder of some contents is
  // stored, so references do not chain.
  const auto repeat = std::find_if(repeats.begin(), repeats.end(), [&](const auto& entry) { return entry.second == contents; });
  if (repeat != repeats.end()) bracket = fmt::format("as {}", repeat->first);
  else repeats.emplace_back(english, contents);
  return fmt::format("{} ({})", head, bracket);
}

// Returns nothing for English, where there is nothing to pair, and for a language the glossary has
// no strings for.
std::optional<std::string> block(const Glossary& glossary, lang::Language language) {
  if (language == lang::Language::En) return std::nullopt;
  const auto strings = glossary.strings(language);
  if (!strings) return std::nullopt;
  std::vector<std::string> paragraphs;
  std::string note;
  // The warning is added only if the local word for the slider really differs; otherwise the
  // placeholder at the end stays empty.
  if (const auto word = glossary.lookup(language, "slider.exposure"); word && *word != "Exposure") {
    note = fmt::format(" (\"{}\", never \"Exposure\")", *word);
  }
  paragraphs.push_back(fmt::format(
      "Lightroom is in {0} ({1}). Its names, as the photographer reads them on screen, English = {0}; a name given "
      "alone reads the same in both. Use Lightroom's {0} names whenever you write to the photographer, in your answer "
      "and in your suggested replies alike{2}, and the English names in tool input, but for the words the "
      "photographer reads.",
      language.english_name(), language.native_name(), note));
  for (const auto& tree : trees()) {
    // One list per tree: a panel can refer back to an earlier panel, but not to something in
    // another paragraph.
    RepeatList repeats;
    std::string text;
    for (const auto& child : tree.root.children) {
      if (!text.empty()) text += "; ";
      text += render(glossary, language, child, repeats);
    }
    paragraphs.push_back(fmt::format("{}: {}.", tree.title, text));
  }
  std::string colours;
  // Spells out the eight colours that "each colour" stands for in the trees above.
  for (const auto key : COLORS) {
    if (!colours.empty()) colours += ", ";
    colours += pair(glossary, language, key);
  }
  paragraphs.push_back(fmt::format("The colours: {}.", colours));

  const auto local = profiles::LocalNames::make(*strings, language);
  std::vector<std::string> standard;
  for (const std::string_view name : {"Adobe Color", "Adobe Portrait", "Adobe Landscape", "Adobe Vivid", "Adobe Neutral",
                                      "Adobe Standard", "Adobe Monochrome"}) {
    // Profiles without a local name are left out, and with none at all the whole paragraph is
    // dropped.
    if (const auto shown = local.localize(name)) standard.push_back(fmt::format("{} = {}", name, *shown));
  }
  if (!standard.empty()) paragraphs.push_back(fmt::format("Adobe's standard profiles: {}.", fmt::join(standard, ", ")));

  std::vector<std::string> menus;
  // Each key in a path names one level of a menu, from the outermost to the command.
  for (const auto& path : std::vector<std::vector<std::string_view>>{
           {"menu.edit", "menu.edit.undo"},
           {"menu.file", "menu.file.plugin_manager"},
           {"menu.file", "menu.file.plugin_extras"},
           {"menu.library", "menu.library.previews", "menu.library.previews.build_smart_previews"}}) {
    std::vector<std::string> english;
    std::vector<std::string> shown;
    for (const auto key : path) {
      // Each part is tidied before joining, so trailing dots and colons do not end up in front of
      // the " > " separator.
      english.push_back(menu_part(keys::english(key)));
      shown.push_back(menu_part(glossary.term(language, key)));
    }
    const std::string left = fmt::format("{}", fmt::join(english, " > "));
    const std::string right = fmt::format("{}", fmt::join(shown, " > "));
    // A path that reads the same in both languages is given once, following the same convention as
    // pair().
    menus.push_back(left == right ? left : fmt::format("{} = {}", left, right));
  }
  paragraphs.push_back(fmt::format("Menus: {}.", fmt::join(menus, "; ")));
  return fmt::format("{}", fmt::join(paragraphs, "\n"));
}

}  // namespace block
}  // namespace tandel_core::glossary
