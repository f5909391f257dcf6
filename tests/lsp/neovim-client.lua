-- A real editor as the language server's client: neovim, headless, set up by the
-- README's init.lua block, opens a style sheet with a syntax error (the block starts
-- cssformat --lsp for it), waits for the diagnostic, fixes the sheet, waits for the
-- diagnostic to be cleared, formats the buffer with the block's :CssFormat and compares
-- it with the command's output, then formats one rule of another text by its range.
-- NeovimTest.cpp runs it with the paths in the environment; it exits with 0 when all is
-- as expected, else with 1 and says why on standard error.

local sheet = os.getenv('LSP_SHEET')
local function read(path)
  local file = assert(io.open(path, 'rb'))
  local text = file:read('*a')
  file:close()
  return text
end
local fixed = read(os.getenv('LSP_FIXED'))
local expected = read(os.getenv('LSP_EXPECTED'))
local expected_message = read(os.getenv('LSP_MESSAGE'))
local expected_column = tonumber(os.getenv('LSP_COLUMN'))
local ranged = read(os.getenv('LSP_RANGED'))
local expected_ranged = read(os.getenv('LSP_RANGED_EXPECTED'))
local wait_ms = 10000

local function finish(code, why)
  if why then
    io.stderr:write('neovim-client.lua: ' .. why .. '\n')
  end
  os.exit(code)
end

local function lines_of(text)
  return vim.split(text:gsub('\n$', ''), '\n', { plain = true })
end

local function buffer_text(buffer)
  return table.concat(vim.api.nvim_buf_get_lines(buffer, 0, -1, false), '\n') .. '\n'
end

vim.cmd('edit ' .. vim.fn.fnameescape(sheet))
local buffer = vim.api.nvim_get_current_buf()
-- The editor's own indentation, which the formatting leaves out.
vim.bo[buffer].expandtab = true
vim.bo[buffer].shiftwidth = 2
vim.bo[buffer].tabstop = 2

-- The README's block starts the server when the buffer's file type is set.
local client_id
local function attached()
  for id, _ in pairs(vim.lsp.buf_get_clients(buffer)) do
    client_id = id
  end
  return client_id ~= nil
end
if not vim.wait(wait_ms, attached, 20) then
  finish(1, 'no cssformat client attached to the buffer (file type: ' .. vim.bo[buffer].filetype .. ')')
end

-- The syntax error, published when the sheet is opened.
if not vim.wait(wait_ms, function() return #vim.diagnostic.get(buffer) > 0 end, 20) then
  finish(1, 'no diagnostic for the syntax error')
end
local diagnostic = vim.diagnostic.get(buffer)[1]
if diagnostic.message ~= expected_message then
  finish(1, 'diagnostic "' .. diagnostic.message .. '" instead of "' .. expected_message .. '"')
end
if diagnostic.lnum ~= 1 or diagnostic.col ~= expected_column then
  finish(1, 'diagnostic at line ' .. diagnostic.lnum .. ', byte ' .. diagnostic.col .. ' (from 0) instead of 1, '
    .. expected_column)
end

-- Fixed, the diagnostic goes.
vim.api.nvim_buf_set_lines(buffer, 0, -1, false, lines_of(fixed))
if not vim.wait(wait_ms, function() return #vim.diagnostic.get(buffer) == 0 end, 20) then
  finish(1, 'the diagnostic stayed after the fix')
end

-- :CssFormat, from the README's block: the buffer becomes the command's output.
local client = vim.lsp.get_client_by_id(client_id)
vim.cmd('CssFormat')
if buffer_text(buffer) ~= expected then
  finish(1, 'formatted buffer:\n' .. buffer_text(buffer) .. '\ninstead of:\n' .. expected)
end

local function apply(method, params)
  local response, problem = client.request_sync(method, params, wait_ms, buffer)
  if not response or response.err then
    finish(1, method .. ' failed: ' .. vim.inspect(problem or response.err))
  end
  vim.lsp.util.apply_text_edits(response.result or {}, buffer, client.offset_encoding or 'utf-16')
end

-- Range formatting: the second line's rule alone.
vim.api.nvim_buf_set_lines(buffer, 0, -1, false, lines_of(ranged))
local params = vim.lsp.util.make_formatting_params({})
params.range = { start = { line = 1, character = 2 }, ['end'] = { line = 1, character = 2 } }
apply('textDocument/rangeFormatting', params)
if buffer_text(buffer) ~= expected_ranged then
  finish(1, 'range-formatted buffer:\n' .. buffer_text(buffer) .. '\ninstead of:\n' .. expected_ranged)
end

vim.lsp.stop_client(client_id)
finish(0)
