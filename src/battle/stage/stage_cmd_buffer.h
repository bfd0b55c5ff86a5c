#pragma once

namespace velmo::battle {

/// A decoded stage file, which every event of the stage keeps.
class stage_cmd_buffer_t {};

}  // namespace velmo::battle
