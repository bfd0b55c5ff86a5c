-- Where the game begins.
local labels = scene()

function labels.top()
  print(("Vantoria %d.%02d"):format(bit32.rshift(_GetVersion(), 8), bit32.band(_GetVersion(), 0xFF)))
  jump "title:top"
end

-- Where it begins again after a return to the title.
function labels.restart()
  jump "title:top"
end
