-- Words for telling a story. They wait only through the engine and ask only through it, so a load can replay them.

-- The engine remembers what was read and chosen by file and number. The line of the script serves as that number.
local function _callers_line()
  return debug.getinfo(3, "l").currentline
end

local function _show_page(number, ...)
  for _, line in ipairs({...}) do _text(line) end
  _page(number, 0, true)
  idle()
end

-- One page, of one or more lines.
function say(speaker, ...)
  _name(speaker)
  _show_page(_callers_line(), ...)
end

function narrate(...)
  _name "*"
  _show_page(_callers_line(), ...)
end

-- Makes a `say` for one character. Its first argument is a manner, which `perform` turns into a face and a voice.
function speaker(name, perform)
  return function(manner, ...)
    _name(name)
    perform(manner)
    _show_page(_callers_line(), ...)
  end
end

-- Offers up to sixteen answers, and returns the number of the one chosen, from 1.
function choose(...)
  _select(_callers_line(), false, 0, unpack({...}, 1, 16))
  idle()
  return GetVar("Result") + 1
end

function wait(seconds)
  _wait("", seconds, false)
  idle()
end

-- A load begins the label again and replays it up to the saved page. So this comes first in its label, before a
-- variable is changed or a page is shown, and the label is one that was jumped to, not called.
function save_point(title, automatic)
  _save(title, "", automatic)
end
