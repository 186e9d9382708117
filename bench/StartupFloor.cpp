// The start-up floor: the least any program of ours can do before its first frame is on screen.
// It opens an SDL window, lets the engine render into it through the OpenGL render system, and
// draws one empty frame; then it prints the wall-clock time of that frame, as the game writes
// its own to the trace, and quits. Run it in the game folder (it reads plugins.cfg there).
#include <Ogre.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>
#include <cstdio>

static const int WIDTH = 800;
static const int HEIGHT = 600;

static double wallClockMs() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(sinceEpoch).count();
}

static Ogre::RenderWindow* openWindow(Ogre::Root* root, SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info))
        return nullptr;
    Ogre::NameValuePairList parameters;
    parameters["parentWindowHandle"] =
        Ogre::StringConverter::toString(static_cast<unsigned long>(info.info.x11.window));
    parameters["vsync"] = "false";
    return root->createRenderWindow("floor", WIDTH, HEIGHT, false, &parameters);
}

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    Ogre::LogManager* log = new Ogre::LogManager();
    log->createLog("floor.log", true, false, false);
    Ogre::Root* root = new Ogre::Root("plugins.cfg", "", "");
    Ogre::RenderSystem* renderSystem = root->getRenderSystemByName("OpenGL Rendering Subsystem");
    if (!renderSystem) {
        std::fprintf(stderr, "no OpenGL render system in plugins.cfg\n");
        return 1;
    }
    renderSystem->setConfigOption("Full Screen", "No");
    renderSystem->setConfigOption("Video Mode", "800 x 600");
    root->setRenderSystem(renderSystem);
    root->initialise(false);
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT, 0);
    Ogre::RenderWindow* renderWindow = window ? openWindow(root, window) : nullptr;
    if (!renderWindow) {
        std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
        return 1;
    }
    Ogre::SceneManager* scene = root->createSceneManager();
    Ogre::Camera* camera = scene->createCamera("Camera");
    scene->getRootSceneNode()->createChildSceneNode()->attachObject(camera);
    renderWindow->addViewport(camera)->setBackgroundColour(Ogre::ColourValue::Black);
    root->getRenderSystem()->_initRenderTargets();
    root->renderOneFrame();
    std::printf("firstFrame %.3f\n", wallClockMs());
    std::fflush(stdout);
    delete root;
    SDL_DestroyWindow(window);
    SDL_Quit();
    delete log;
    return 0;
}
