#pragma once

#include "Classes/Nexil/MoviePlayerController.h"
#include "Classes/UI/NexilViewController.h"

#include <functional>
#include <memory>
#include <string>

// The movie view controller presented over the game. It turns with the
// engine's orientation rules (the root controller's rotation answers, not its
// status-bar answers), turns the engine view with the interface, and resumes
// the player when its view disappears.
class NexilVideoViewController : public NexilDefaultViewController
{
public:
    // A controller with a movie player for the URL; null when the URL is empty.
    // A factory installed with SetMovieViewControllerFactory answers instead.
    static std::shared_ptr<NexilVideoViewController> create(const std::string& url);

    NexilVideoViewController(const std::string& url, bool withPlayer);

    // Null when the controller could not make a player.
    MoviePlayerController* moviePlayer() const { return m_MoviePlayer.get(); }

    void willRotateToInterfaceOrientation(int orientation, double duration) override;
    void didRotateFromInterfaceOrientation(int fromOrientation) override;
    bool prefersStatusBarHidden() override;
    int preferredStatusBarStyle() override;
    // The platform's call once the dismissed controller's view has gone.
    void viewDidDisappear();

private:
    std::unique_ptr<MoviePlayerController> m_MoviePlayer;
};

using MovieViewControllerFactory = std::function<std::shared_ptr<NexilVideoViewController>(const std::string& url)>;
// An empty factory restores the plain creation.
void SetMovieViewControllerFactory(MovieViewControllerFactory factory);
