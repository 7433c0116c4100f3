#pragma once
#include <string>
#include <vector>

namespace Tools {

// Sends a list of GET paths from several clients at once and measures each request.
class LoadRun {
public:
    struct Result {
        int requests = 0;
        int errors = 0; // transport failures and statuses other than 200
        double seconds = 0;
        std::vector<double> latenciesMs; // sorted
        double Percentile(double p) const;
    };

    LoadRun(std::string host, int port, std::string apiKey, std::string stockToken)
        : _host(std::move(host)), _port(port), _apiKey(std::move(apiKey)),
          _stockToken(std::move(stockToken)) {}

    // Asks for gzip answers, as the app does.
    void AcceptGzip(bool accept) { _acceptGzip = accept; }
    // Each client takes the next path of the list until all are sent.
    Result Run(const std::vector<std::string>& paths, int clients) const;

private:
    std::string _host;
    int _port;
    std::string _apiKey;
    std::string _stockToken;
    bool _acceptGzip = false;
};

} // namespace Tools
