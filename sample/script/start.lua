-- Where the game begins.
local labels = scene()

function labels.top()
  print(("Vantoria %d.%02d"):format(bit32.rshift(_GetVersion(), 8), bit32.band(_GetVersion(), 0xFF)))
  jump "evening"
end

-- Where it begins again after a return to the title.
function labels.restart()
  jump "evening"
end

function labels.evening()
  print("Evening falls on the harbour.")
  for _ = 1, 3 do call "harbour:light_lantern" end
  print(GetVar("Lanterns") .. " lanterns are burning.")
  jump "harbour:night"
end
