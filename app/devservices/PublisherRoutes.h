#pragma once

#include "SampleData.h"
#include "SampleImages.h"

#include <atomic>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

// The publisher's cross-promotion service: the entry script "index.php?r=ROUTE" (auth with the more-games list and
// the first banner campaign, the list alone, further banner campaigns, and the four reports) and the pictures
// under "images/uploads/".
class PublisherRoutes {
public:
    // base is the services' own address, used for the icons' full addresses; emptyList serves no games; icons are
    // served iconPixels large.
    PublisherRoutes(std::string base, bool emptyList, int iconPixels);

    // Answers the request when it is one of this service's; false leaves it to others.
    bool answer(const httplib::Request& request, httplib::Response& response);

private:
    void answerScript(const std::string& route, httplib::Response& response);
    void answerPicture(const std::string& name, httplib::Response& response) const;

    std::string m_base;
    bool m_emptyList;
    SampleData m_data;
    SampleImages m_images;
    // Each campaign request gets the next campaign, so a rebuilt banner shows other games.
    std::atomic<int> m_campaigns{1};
};
