// The project file (.sspj): its settings and the files it lists. The editor's own settings are passed over.

#include "field/articulated/project/project.h"
#include "field/articulated/project/xml_fields.h"

namespace articulated::project {

// The document dies with this call, so names and paths are copied into strings that the result
// owns. Faults leave as `format_error_t` from the helpers.
project_file_t read_project_file(std::string_view xml) {
  tinyxml2::XMLDocument document;
  const xml::XMLElement& root = xml::root_of(document, xml, "SpriteStudioProject");
  project_file_t project{.name = xml::text_field(root, "name"),
                         .cell_map_files = xml::value_list(root, "cellmapNames"),
                         .anime_pack_files = xml::value_list(root, "animepackNames"),
                         .effect_files = xml::value_list(root, "effectFileNames")};
  // Without <settings> the defaults stay: empty folders, which mean the project's own folder, and
  // invalid wrap and filter modes.
  if (const xml::XMLElement* settings = xml::field(root, "settings")) {
    // An unknown wrap or filter word becomes invalid rather than a fault. The folders are kept as
    // written and are not joined to the listed file names here.
    project.settings = {
        .anime_folder = xml::text_field(*settings, "animeBaseDirectory"),
        .cell_map_folder = xml::text_field(*settings, "cellMapBaseDirectory"),
        .image_folder = xml::text_field(*settings, "imageBaseDirectory"),
        .wrap_mode = xml::choice_field(*settings, "wrapMode", xml::wrap_words, wrap_mode_t::invalid),
        .filter_mode = xml::choice_field(*settings, "filterMode", xml::filter_words, filter_mode_t::invalid),
        .dont_use_matrix_for_transform = xml::bool_field(*settings, "dontUseMatrixForTransform", false),
        .root_part_function_as_ver4 = xml::bool_field(*settings, "rootPartFunctionAsVer4", false)};
  }
  return project;
}

}  // namespace articulated::project
