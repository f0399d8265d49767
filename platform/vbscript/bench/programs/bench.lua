-- The benchmark programs of the script engine, written the same way in Lua.
-- Usage: lua5.4 bench.lua <result file> [program ...]; writes "name seconds
-- result" lines for the programs named (all when none is). The seconds are
-- the median processor time of 5 runs (os.clock), start-up not counted.

local function loop()
  local s = 0
  for i = 1, 10000000 do
    s = s + i
  end
  return s
end

local function arithmetic()
  local s = 0
  for i = 1, 3000000 do
    s = s + (i % 7) * 2 - 1
  end
  return s
end

local function add(a, b)
  return a + b
end

local function calls()
  local s = 0
  for i = 1, 3000000 do
    s = add(s, i)
  end
  return s
end

local function strings()
  -- Lua builds a long text in a table of pieces: appending to a string copies it.
  local parts = {}
  for i = 1, 1000000 do
    parts[#parts + 1] = tostring(i % 10)
  end
  return #table.concat(parts)
end

local function array()
  local a = {}
  for i = 0, 999 do
    a[i] = i
  end
  local s = 0
  for _ = 1, 2000 do
    for i = 0, 999 do
      s = s + a[i]
    end
  end
  return s
end

local Counter = {}
Counter.__index = Counter

function Counter.new()
  return setmetatable({ n = 0 }, Counter)
end

function Counter:add(x)
  self.n = self.n + x
end

function Counter:value()
  return self.n
end

local function methods()
  local c = Counter.new()
  for i = 1, 1000000 do
    c:add(i)
  end
  return c:value()
end

local function dictionary()
  local d, count = {}, 0
  for i = 1, 200000 do
    d["k" .. i] = i
    count = count + 1
  end
  for i = 1, 400000 do
    local key = "k" .. ((i * 211) % 250000)
    if d[key] ~= nil then d[key] = d[key] + 1 end
  end
  local s = 0
  for _, v in pairs(d) do
    s = s + v
  end
  return count .. "_" .. s
end

local function two(n)
  return string.sub("0" .. n, -2)
end

local function regexp()
  local levels = { "INFO", "WARN", "ERROR", "DEBUG" }
  local lines = {}
  for i = 0, 99999 do
    lines[#lines + 1] = "2026-12-" .. two(i % 28 + 1) .. " " .. two(i % 24) .. ":" .. two(i % 60) .. ":" ..
        two((i * 7) % 60) .. " " .. levels[i % 4 + 1] .. " worker" .. (i % 13) .. ": request " .. i .. " done"
  end
  local errors, secs = 0, 0
  for _, line in ipairs(lines) do
    local _, _, _, _, _, _, _, sec, level = line:find("^(%d%d%d%d)-(%d%d)-(%d%d) (%d%d):(%d%d):(%d%d) (%u+) ")
    if sec then
      secs = secs + tonumber(sec)
      if level == "ERROR" then errors = errors + 1 end
    end
  end
  local all = table.concat(lines, "\n")
  local count = 0
  for line in all:gmatch("[^\n]+") do
    if line:find(" WARN worker1%d?: ") then count = count + 1 end
  end
  return errors .. "_" .. secs .. "_" .. count
end

local programs = {
  { "loop", loop }, { "arithmetic", arithmetic }, { "calls", calls }, { "strings", strings }, { "array", array },
  { "methods", methods }, { "dictionary", dictionary }, { "regexp", regexp },
}
local RUNS = 5

local chosen = {}
for i = 2, #arg do chosen[arg[i]] = true end
local out = {}
for _, p in ipairs(programs) do
  if next(chosen) == nil or chosen[p[1]] then
    local times, result = {}, nil
    for r = 1, RUNS do
      local start = os.clock()
      result = p[2]()
      times[r] = os.clock() - start
    end
    table.sort(times)
    out[#out + 1] = string.format("%s %.6f %s", p[1], times[RUNS // 2 + 1], tostring(result))
  end
end
local f = assert(io.open(arg[1], "w"))
f:write(table.concat(out, "\n"), "\n")
f:close()
