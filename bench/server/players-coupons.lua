-- wrk script: every request is the column download of a coupon of its own,
-- as players send them: a "Condicionada 6 triples" of jornada 21 with its
-- six triples on six rows drawn at random, a sign drawn for each other row
-- and for the two goal rows, under the app's ids (a ten-digit pass). So no
-- cache, neither nginx's nor the server's, holds the answer.
local alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

local function base64(text)
  local out = {}
  for i = 1, #text, 3 do
    local a, b, c = text:byte(i, i + 2)
    local n = a * 65536 + (b or 0) * 256 + (c or 0)
    local d1 = math.floor(n / 262144) % 64
    local d2 = math.floor(n / 4096) % 64
    local d3 = math.floor(n / 64) % 64
    local d4 = n % 64
    out[#out + 1] = alphabet:sub(d1 + 1, d1 + 1) .. alphabet:sub(d2 + 1, d2 + 1) ..
      (b and alphabet:sub(d3 + 1, d3 + 1) or "=") .. (c and alphabet:sub(d4 + 1, d4 + 1) or "=")
  end
  return table.concat(out)
end

local singles = {"1**", "*X*", "**2"}
local goals = {"0***", "*1**", "**2*", "***M"}

local function coupon()
  local rows = {}
  for i = 1, 14 do rows[i] = singles[math.random(3)] end
  local placed = 0
  while placed < 6 do
    local i = math.random(14)
    if rows[i] ~= "1X2" then
      rows[i] = "1X2"
      placed = placed + 1
    end
  end
  rows[15] = goals[math.random(4)]
  rows[16] = goals[math.random(4)]
  return "21#C-14-6-0-345,00€#" .. table.concat(rows, "-")
end

local threads = 0
function setup(thread)
  threads = threads + 1
  thread:set("number", threads)
end

function init(args)
  math.randomseed(os.time() * 1000 + (number or 0))
end

function request()
  local pass = tostring(1700000000 + math.random(0, 99999999))
  local id = base64(pass .. "|mgg|" .. base64(coupon()))
  return wrk.format("GET", "/default.aspx?a=" .. pass .. "&id=" .. id)
end
