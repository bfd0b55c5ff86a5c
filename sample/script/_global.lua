-- Runs first in every new Lua state, and gives the scenes their vocabulary. See docs/scripting.md.
-- Error reports leave out variables whose names begin with an underscore, which keeps this file out of them.

-- Labels ---------------------------------------------------------------------------------------------------------

-- The engine calls a file's jump function both to begin a label and to come back to it after a call.
local _returning = false

-- Counts those calls, because some of the engine's functions begin a label while another is in the middle of a step.
local _entries = 0

-- The name by which the engine knows the functions of the file at a path.
local function _identifier(path)
  local base_name = path:gsub("[\129-\159\224-\252].", "__"):match("[^\\/]*$"):gsub("%.[^.]*$", "")
  return (base_name:gsub("[^%w\161-\223]", "_"))
end

-- One step of the innermost run of a label. Answers the command for the engine, or nil to wait for the next frame.
local function _step(_runs)
  local _run, _entries_before = _runs[#_runs], _entries
  if coroutine.status(_run) == "dead" then return "r" end

  local _ok, _code, _file, _label = coroutine_resume(_run)
  if not _ok then error(_code, 0) end
  if coroutine.status(_run) ~= "dead" then return _code, _file, _label end
  return _entries == _entries_before and "r" or nil
end

-- Makes the calling file a scene. Every function that it stores in the table returned is a label.
function scene()
  local _path = debug.getinfo(2, "S").source
  local _prefix = "_" .. _identifier(_path)
  local _labels = {}
  local _runs = {} -- For each label its coroutines, innermost last: a label may call itself.

  _G[_prefix .. "_exist_"] = function(label)
    return _labels[label] ~= nil
  end

  _G[_prefix .. "_jump_"] = function(label)
    if not _labels[label] then error(("%s: %s is not found."):format(_path, label), 0) end
    _runs[label] = _runs[label] or {}
    if not _returning or #_runs[label] == 0 then table.insert(_runs[label], coroutine.create(_labels[label])) end
    _returning, _entries = false, _entries + 1
  end

  _G[_prefix .. "_loop_"] = function(label)
    _returning = false
    local _code, _file, _label = _step(_runs[label])
    if _code and _code ~= "c" then table.remove(_runs[label]) end
    _returning = _code == "r"
    return _code, _file, _label
  end

  return _labels
end

-- "file:label" or, within the current file, "label".
local function _split(target)
  local file, label = target:match("^(.*):(.*)$")
  return file or "", label or target
end

-- Runs another label and goes on when it has ended.
function call(target)
  coroutine.yield("c", _split(target))
end

-- Goes to another label for good.
function jump(target)
  local file, label = _split(target)
  coroutine.yield(file == "" and "j" or "e", file, label)
end

-- Lets a frame pass, and with it any wait, page or menu that the script has begun.
function idle()
  coroutine.yield()
end

-- What the engine calls --------------------------------------------------------------------------------------------

-- In each new Lua state.
function reload()
  _include("_story")
end

-- Once in a run of the program.
function init() end

-- The variables have been cleared; with `reset`, the player's data too.
function initialized(reset) end

-- A saved game has been loaded. Its label has not yet taken a step.
function load_init() end
