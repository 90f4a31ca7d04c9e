/*
 * Shows the entries of DebugRegistry in an ImGui window over the game. Attach hooks it in at three
 * points: TakeEvent is the input's event filter and says whether the console takes an event,
 * ApplyEdits is called before polling, and Draw is the renderer's overlay. Draw only queues what
 * the user changes in mEdits, and ApplyEdits carries it out, so an entry's code never runs in the
 * middle of an ImGui frame. ImGui starts with the first SetOpen(true); mOpen is true only when
 * mContext is set, which TakeEvent and Draw rely on.
 */
#include "engine/backends/DebugConsole.h"

#include "engine/backends/FontLookup.h"
#include "engine/backends/GlRenderer.h"
#include "engine/backends/SdlInput.h"
#include "engine/backends/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/debug/DebugRegistry.h"
#include "engine/log/Debug.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace engine
{

namespace
{

/// Pixel height of the console's text.
constexpr float kFontSize = 20.0f;
/// Where the console opens: its left edge, in window points.
constexpr float kMargin = 8.0f;
/// Below the top bar, so that its settings button stays in reach.
constexpr float kTop = 72.0f;

// Press and release both count, so TakeEvent claims the pair and does not pass on a lone release.
bool IsToggleKey(const SDL_Event& pEvent)
{
    return (pEvent.type == SDL_KEYDOWN || pEvent.type == SDL_KEYUP) &&
           (pEvent.key.keysym.sym == SDLK_F1 || pEvent.key.keysym.sym == SDLK_BACKQUOTE);
}

/// The file's bytes, empty when it cannot be read.
std::vector<unsigned char> ReadFile(const std::string& pPath)
{
    std::ifstream in(pPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Whether stb_truetype (ImGui's rasteriser) reads face pFace of pData; ImGui itself asserts on a bad one.
bool FaceReadable(const std::vector<unsigned char>& pData, int pFace)
{
    if (pData.empty())
    {
        return false;
    }
    // A font collection holds several faces, and this is where pFace begins in the file. It is
    // negative for a face the file lacks, which is tested before stb_truetype reads there.
    const int offset = stbtt_GetFontOffsetForIndex(pData.data(), pFace);
    stbtt_fontinfo info;
    return offset >= 0 && stbtt_InitFont(&info, pData.data(), offset) != 0;
}

} // namespace

// Holds what exists only once ImGui has been started. The two flags tell the destructor which
// back-ends to shut down, so Start can return at any failure and leave the tidying to it.
struct DebugConsole::Context
{
    ImGuiContext* mImGui = nullptr;
    bool mSdlStarted = false;
    bool mGlStarted = false;
    /// The CJK face's file, read once; ImGui keeps pointing into it.
    std::vector<unsigned char> mFontData;
    int mFontFace = 0;
    /// The registry revision and the characters the atlas was built for.
    unsigned mFontRevision = ~0u;
    std::string mFontText;
    // A member and not a local, because the atlas keeps a pointer to the ranges instead of copying
    // them.
    ImVector<ImWchar> mRanges;

    Context() = default;
    // Two copies would destroy the same ImGui context twice.
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context()
    {
        if (mImGui == nullptr)
        {
            return;
        }
        // The back-ends shut down against the current context, so it is set first and destroyed
        // last.
        ImGui::SetCurrentContext(mImGui);
        if (mGlStarted)
        {
            ImGui_ImplOpenGL3_Shutdown();
        }
        if (mSdlStarted)
        {
            ImGui_ImplSDL2_Shutdown();
        }
        ImGui::DestroyContext(mImGui);
    }
};

std::shared_ptr<DebugConsole> DebugConsole::Create(std::shared_ptr<SdlWindow> pWindow, std::string& pError)
{
    if (!pWindow)
    {
        pError = "no window for the debug console";
        return nullptr;
    }
    // ImGui is not started here, so a failure of its back-ends shows up in SetOpen and not in
    // pError.
    return std::shared_ptr<DebugConsole>(new DebugConsole(std::move(pWindow)));
}

// Builds everything in a local Context and hands it to mContext only at the end, so after a
// failure mContext is still null and the destructor of the local one undoes what had started. A
// missing or unreadable font is no failure: it is logged, and the console runs with ImGui's own
// face.
bool DebugConsole::Start(std::string& pError)
{
    IMGUI_CHECKVERSION();
    auto context = std::make_unique<Context>();
    context->mImGui = ImGui::CreateContext();
    ImGui::SetCurrentContext(context->mImGui);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing is written next to the program.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    context->mSdlStarted = ImGui_ImplSDL2_InitForOpenGL(mWindow->NativeWindow(), mWindow->NativeContext());
    if (!context->mSdlStarted)
    {
        pError = "the debug console's SDL back-end did not start";
        return false;
    }
    // The renderer's shaders are GLSL 3.30 as well.
    context->mGlStarted = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!context->mGlStarted)
    {
        pError = "the debug console's OpenGL back-end did not start";
        return false;
    }
    bool cjk = false;
    if (const std::optional<FontFile> font = FindCjkFont())
    {
        context->mFontData = ReadFile(font->mPath);
        context->mFontFace = font->mFaceIndex;
        cjk = FaceReadable(context->mFontData, context->mFontFace);
        if (!cjk)
        {
            // Empty data is what UpdateFont tests for, so clearing it leaves ImGui's own font in
            // use.
            context->mFontData.clear();
            Debug::LogWarning("The debug console cannot read the font \"{}\"; its names show in ImGui's "
                              "Latin face (Chinese characters as '?').",
                              font->mPath);
        }
    }
    else
    {
        Debug::LogWarning("No CJK font for the debug console; its names show in ImGui's Latin face (Chinese "
                          "characters as '?').");
    }
    mContext = std::move(context);
    mHasCjkFont = cjk;
    return true;
}

void DebugConsole::Attach(const std::shared_ptr<DebugConsole>& pConsole, GlRenderer& pRenderer,
                          SdlInput& pInput)
{
    // The callbacks hold weak pointers, so the input and the renderer do not keep the console
    // alive. Once it is gone the filter takes no event and the other two do nothing; during a
    // call, the locked pointer keeps it in being.
    const std::weak_ptr<DebugConsole> weak = pConsole;
    pInput.SetEventFilter(
        [weak](const SDL_Event& pEvent)
        {
            const std::shared_ptr<DebugConsole> console = weak.lock();
            return console && console->TakeEvent(pEvent);
        });
    pInput.SetBeforePoll(
        [weak]
        {
            if (const std::shared_ptr<DebugConsole> console = weak.lock())
            {
                console->ApplyEdits();
            }
        });
    pRenderer.SetOverlay(
        [weak]
        {
            if (const std::shared_ptr<DebugConsole> console = weak.lock())
            {
                console->Draw();
            }
        });
}

DebugConsole::DebugConsole(std::shared_ptr<SdlWindow> pWindow) : mWindow(std::move(pWindow)) {}

DebugConsole::~DebugConsole() = default;

void DebugConsole::SetOpen(bool pOpen)
{
    // mBroken is set by a failed start, so later attempts to open return here without another try
    // or another warning.
    if (mOpen == pOpen || (pOpen && mBroken))
    {
        return;
    }
    if (pOpen && !mContext)
    {
        std::string error;
        if (!Start(error))
        {
            mBroken = true;
            Debug::LogWarning("No debug console: {}.", error);
            return;
        }
    }
    mOpen = pOpen;
    // While closed, TakeEvent returns before it handles releases, so a flag left set would make
    // the next opening claim input that did not begin on the console.
    mPointerTaken = false;
    mFingerTaken = false;
    Debug::Log("Debug console {}.", pOpen ? "opened" : "closed");
}

bool DebugConsole::Covers(float pX, float pY) const
{
    // A rectangle without width covers nothing. Both sides are in window points, the unit Draw
    // stores, and not in pixels.
    return mWindowRect.mWidth > 0.0f && mWindowRect.Contains({pX, pY});
}

// Returns true for an event the console takes. The toggle key is dealt with first, then the
// pointer is noted whether or not the console is open, and only an open console goes on to ImGui
// and the choice by event type. ImGui is given the event even when the answer turns out to be
// false.
bool DebugConsole::TakeEvent(const SDL_Event& pEvent)
{
    if (IsToggleKey(pEvent))
    {
        // Key repeats do not toggle, or holding the key would make the console flicker; they are
        // still taken.
        if (pEvent.type == SDL_KEYDOWN && pEvent.key.repeat == 0)
        {
            SetOpen(!mOpen);
        }
        return true;
    }
    // Noted while closed as well, so the first frame after opening already has the pointer's
    // place.
    switch (pEvent.type)
    {
    case SDL_MOUSEMOTION:
        mPointer = {static_cast<float>(pEvent.motion.x), static_cast<float>(pEvent.motion.y)};
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mPointer = {static_cast<float>(pEvent.button.x), static_cast<float>(pEvent.button.y)};
        break;
    default:
        break;
    }
    if (!mOpen)
    {
        return false;
    }
    ImGui::SetCurrentContext(mContext->mImGui);
    ImGui_ImplSDL2_ProcessEvent(&pEvent);
    const ImGuiIO& io = ImGui::GetIO();
    switch (pEvent.type)
    {
    case SDL_MOUSEBUTTONDOWN:
        // The last frame's rectangle decides: ImGui's own flag lags the event by a frame.
        if (Covers(mPointer.x, mPointer.y) || io.WantCaptureMouse)
        {
            mPointerTaken = true;
        }
        return mPointerTaken;
    case SDL_MOUSEBUTTONUP:
    {
        // A release goes where its press went, wherever the pointer is by now: a drag begun on the
        // console ends with it, and one begun in the game is not cut off there.
        const bool taken = mPointerTaken;
        mPointerTaken = false;
        return taken;
    }
    case SDL_MOUSEMOTION:
        return mPointerTaken || Covers(mPointer.x, mPointer.y);
    case SDL_MOUSEWHEEL:
        return io.WantCaptureMouse;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // On a touch screen the game reads fingers, ImGui the mouse events SDL makes of them: a finger
        // that lands on the console stays with it until it lifts.
        const Vector2 size = mWindow->WindowSize();
        if (pEvent.type == SDL_FINGERDOWN)
        {
            // SDL gives finger positions as fractions of the window, so 0.5 across a window 800
            // points wide is 400. Only the landing is tested; motion and lift follow its result.
            mFingerTaken = Covers(pEvent.tfinger.x * size.x, pEvent.tfinger.y * size.y);
        }
        // Read before the lift clears the flag, so the lift itself goes with the rest of the
        // touch.
        const bool taken = mFingerTaken;
        if (pEvent.type == SDL_FINGERUP)
        {
            mFingerTaken = false;
        }
        return taken;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

// Rebuilds the font atlas when the names shown have changed. The revision is the cheap test, made
// in each drawn frame; the gathered text is the second, and spares the slow rebuild when a new
// revision shows the same names.
void DebugConsole::UpdateFont()
{
    Context& context = *mContext;
    if (context.mFontData.empty())
    {
        return;
    }
    const DebugRegistry& registry = DebugRegistry::Current();
    if (registry.Revision() == context.mFontRevision)
    {
        return;
    }
    context.mFontRevision = registry.Revision();
    std::string text;
    for (const DebugOptionsGroup& group : registry.Groups())
    {
        text += group.mTitle;
        for (const DebugEntry& entry : group.mEntries)
        {
            text += entry.mName.mDisplayName;
        }
    }
    // The stored text starts out empty, as does that of a registry without entries, so an equal
    // text alone does not prove that an atlas was ever built.
    if (text == context.mFontText && ImGui::GetIO().Fonts->IsBuilt())
    {
        return;
    }
    context.mFontText = text;
    // Only the characters shown: the whole CJK range would take seconds to rasterise.
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
    builder.AddText(text.c_str());
    context.mRanges.clear();
    builder.BuildRanges(&context.mRanges);
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    ImFontConfig config;
    config.FontNo = context.mFontFace;
    // The bytes belong to mFontData; an atlas that owned them would free the vector's memory.
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = 1;
    config.PixelSnapH = true;
    atlas.AddFontFromMemoryTTF(context.mFontData.data(), static_cast<int>(context.mFontData.size()),
                               kFontSize, &config, context.mRanges.Data);
    // The texture still holds the old glyphs, so it is replaced by one made from the new atlas.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

void DebugConsole::ApplyEdits()
{
    // Taken first: an edit may add edits (or close the console) while it runs.
    const std::vector<Edit> edits = std::move(mEdits);
    // A moved-from vector is only promised to be valid, so it is emptied before the first edit can
    // add to it.
    mEdits.clear();
    for (const Edit& edit : edits)
    {
        if (edit.mEntry.mKind == DebugEntry::Kind::Button)
        {
            edit.mEntry.Press();
        }
        else
        {
            edit.mEntry.Write(edit.mValue);
        }
    }
}

void DebugConsole::Draw()
{
    if (!mOpen)
    {
        return;
    }
    ImGui::SetCurrentContext(mContext->mImGui);
    // Has to come before ImGui::NewFrame, which locks the atlas against changes until the frame
    // ends.
    UpdateFont();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Set after the SDL back-end's NewFrame, which may write a position of its own, and before
    // ImGui::NewFrame, which reads it. Hover and clicks thus use the same pointer as TakeEvent.
    io.MousePos = ImVec2(mPointer.x, mPointer.y);
    ImGui::NewFrame();

    // Applied once only, so a console that was dragged elsewhere stays there.
    ImGui::SetNextWindowPos(ImVec2(kMargin, kTop), ImGuiCond_Once);
    ImGui::SetNextWindowBgAlpha(0.92f);
    if (ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_AlwaysAutoResize))
    {
        const DebugRegistry& registry = DebugRegistry::Current();
        if (!mHasCjkFont)
        {
            ImGui::TextUnformatted("(no CJK font: names may show as '?')");
        }
        for (const DebugOptionsGroup& group : registry.Groups())
        {
            // ImGui tells widgets apart by label and id stack. The group's title and the line
            // number keep two entries with the same name from acting as one.
            ImGui::PushID(group.mTitle.c_str());
            ImGui::TextUnformatted(group.mTitle.c_str());
            ImGui::Separator();
            int line = 0;
            for (const DebugEntry* entry : group.InDisplayOrder())
            {
                ImGui::PushID(line++);
                if (entry->mKind == DebugEntry::Kind::Button)
                {
                    if (ImGui::Button(entry->mName.mDisplayName.c_str()))
                    {
                        // The 0 only fills the field: ApplyEdits presses a button without looking
                        // at the value.
                        mEdits.push_back({*entry, 0});
                    }
                }
                else
                {
                    // Read anew each frame, so the box follows changes made elsewhere. InputInt
                    // alters only this local, and the entry changes when ApplyEdits writes it.
                    int value = entry->Read();
                    const int step = entry->StepSize();
                    ImGui::SetNextItemWidth(180.0f);
                    // Typed numbers count on Enter, the arrows at once: a half-typed level loads nothing.
                    if (ImGui::InputInt(entry->mName.mDisplayName.c_str(), &value, step, step,
                                        ImGuiInputTextFlags_EnterReturnsTrue))
                    {
                        mEdits.push_back({*entry, value});
                    }
                }
                ImGui::PopID();
            }
            ImGui::PopID();
        }
        const ImVec2 position = ImGui::GetWindowPos();
        const ImVec2 size = ImGui::GetWindowSize();
        mWindowRect = {position.x, position.y, size.x, size.y};
    }
    // ImGui wants End for each Begin, also when Begin returned false, so it stands outside the
    // block.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    // The rectangle in screen pixels, origin bottom-left, for tests and tools.
    const Vector2 points = mWindow->WindowSize();
    const Vector2 pixels = mWindow->DrawableSize();
    // On a high-density screen the drawable has more pixels than the window has points: 1600x1200
    // over 800x600 gives a scale of 2. A window without size gets 1 instead of a division by zero.
    const Vector2 scale = points.x > 0.0f && points.y > 0.0f ? pixels / points : Vector2(1.0f);
    // The y axis is turned over by measuring up from the bottom to the window's lower edge: with
    // 1200 pixels, scale 2, top at 72 and height 100, that is 1200 - 172 x 2 = 856.
    mLastRect = {mWindowRect.mX * scale.x, pixels.y - (mWindowRect.mY + mWindowRect.mHeight) * scale.y,
                 mWindowRect.mWidth * scale.x, mWindowRect.mHeight * scale.y};
}

} // namespace engine
