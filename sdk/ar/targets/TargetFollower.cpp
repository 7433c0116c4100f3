/*
 * Carries a sighting from frame to frame as two parallel lists, points on the reference picture
 * and where the frame shows them, paired by index. Seed thins or fills the lists for a new
 * sighting; Follow then moves the frame points by optical flow, refits the homography and drops
 * the pairs that disagree. Both end in TopUp, which reads the homography and corners, so these
 * must already belong to the frame it is given. Follow writes to the sighting only after its last
 * check, so a failed call leaves it unchanged.
 */
#include "sdk/ar/targets/TargetFollower.h"

#include "sdk/ar/targets/TargetDetector.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

namespace Sdk::Ar {

void TargetFollower::Seed(const cv::Mat& frame, TargetSighting& sighting) const {
    if (sighting.Support() > _options.keepPoints) {
        // Keep an even sample of the detector's pairs.
        const double step = static_cast<double>(sighting.Support()) / _options.keepPoints;
        std::vector<cv::Point2f> ref, seen;
        for (int i = 0; i < _options.keepPoints; ++i) {
            // With 200 pairs and keepPoints at 80 the step is 2.5, which keeps pairs 0, 2, 5, 7
            // and so on up to 197.
            const auto k = static_cast<std::size_t>(i * step);
            ref.push_back(sighting.referencePoints[k]), seen.push_back(sighting.framePoints[k]);
        }
        sighting.referencePoints = std::move(ref), sighting.framePoints = std::move(seen);
    }
    TopUp(frame, sighting);
}

void TargetFollower::TopUp(const cv::Mat& frame, TargetSighting& sighting) const {
    const int wanted = _options.keepPoints - sighting.Support();
    // Waits until about a third of the points are missing: with keepPoints at 80 the limit is 26,
    // so 55 points are left alone and 54 ask for 26 more. It also keeps zero from
    // goodFeaturesToTrack, which would take it as no limit.
    if (wanted < _options.keepPoints / 3) return;
    cv::Mat mask = cv::Mat::zeros(frame.size(), CV_8U);
    std::vector<cv::Point> quad;
    for (const cv::Point2f& c : sighting.corners) quad.emplace_back(cv::Point(c));
    cv::fillConvexPoly(mask, quad, cv::Scalar(255));
    // Not on top of points already followed.
    for (const cv::Point2f& p : sighting.framePoints) cv::circle(mask, p, 6, cv::Scalar(0), -1);
    std::vector<cv::Point2f> fresh;
    cv::goodFeaturesToTrack(frame, fresh, wanted, 0.02, 7, mask, 5);
    if (fresh.empty()) return;
    std::vector<cv::Point2f> onReference;
    // The homography leads from reference to frame, so its inverse places the new corners on the
    // reference picture. These pairs agree with the current homography by construction and carry
    // along any error it has.
    cv::perspectiveTransform(fresh, onReference, cv::Mat(sighting.homography.inv()));
    sighting.framePoints.insert(sighting.framePoints.end(), fresh.begin(), fresh.end());
    sighting.referencePoints.insert(sighting.referencePoints.end(), onReference.begin(), onReference.end());
}

bool TargetFollower::Follow(const cv::Mat& previous, const cv::Mat& current, TargetSighting& sighting,
                            cv::Size reference) const {
    if (previous.empty() || current.empty() || previous.size() != current.size() ||
        sighting.Support() < _options.minPoints)
        return false;
    std::vector<cv::Point2f> next;
    std::vector<unsigned char> status;
    std::vector<float> error;
    cv::calcOpticalFlowPyrLK(previous, current, sighting.framePoints, next, status, error, cv::Size(21, 21),
                             3, cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03));
    std::vector<cv::Point2f> ref, seen;
    for (std::size_t i = 0; i < status.size(); ++i)
        if (status[i]) ref.push_back(sighting.referencePoints[i]), seen.push_back(next[i]);
    if (ref.size() < static_cast<std::size_t>(_options.minPoints)) return false;
    std::vector<unsigned char> inliers;
    const cv::Mat h = cv::findHomography(ref, seen, cv::RANSAC, _options.reprojection, inliers, 500, 0.99);
    if (h.empty()) return false;
    std::vector<cv::Point2f> keptRef, keptSeen;
    for (std::size_t i = 0; i < inliers.size(); ++i)
        if (inliers[i]) keptRef.push_back(ref[i]), keptSeen.push_back(seen[i]);
    // Support still counts the points from before this frame, so losses to both flow and RANSAC
    // weigh here: of 80 points 40 must remain, while of 20 the floor of 12 decides.
    if (keptRef.size() < static_cast<std::size_t>(_options.minPoints) ||
        static_cast<double>(keptRef.size()) < _options.minKept * sighting.Support())
        return false;
    const auto corners = TargetDetector::Corners(cv::Matx33d(h), reference);
    if (!TargetDetector::IsPlausible(corners, current.size())) return false;
    sighting.homography = cv::Matx33d(h);
    sighting.corners = corners;
    sighting.referencePoints = std::move(keptRef);
    sighting.framePoints = std::move(keptSeen);
    TopUp(current, sighting);
    return true;
}

} // namespace Sdk::Ar
