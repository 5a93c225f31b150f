// The outcome of one request. "Succeeded" means the transfer completed and the status is
// 2xx: a 404 page, a refused URL, a time-out or a body over the cap are failures.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/net/http_request.h"

namespace engine::network {

class HttpResponse : public Ref {
public:
    static HttpResponse* create(HttpRequest* request) {
        return createAutoreleasedWith<HttpResponse>([request](HttpResponse& response) {
            response.request_ = request;
            return true;
        });
    }

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeeded_; }
    long getResponseCode() const { return code_; }  // 0 when no status line arrived
    const std::vector<char>& getResponseData() const { return data_; }
    std::string getResponseDataString() const { return {data_.begin(), data_.end()}; }
    const std::string& getErrorBuffer() const { return error_; }  // why it failed

    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long code) { code_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    RefPtr<HttpRequest> request_;
    bool succeeded_ = false;
    long code_ = 0;
    std::vector<char> data_;
    std::string error_;
};

}  // namespace engine::network
